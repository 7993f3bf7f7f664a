// The canonical form of typed answers.
#include "lesson/normalize_answer.h"

#include <QtTest>

using corvessa::normalizeAnswer;

class TestNormalizeAnswer : public QObject {
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
};

// The rows fix the canonical form. It lower-cases the text and folds only the listed accented
// letters and ñ, ç; "ø" and "å" stay. It removes . , ; : ! ¡ ? ¿ " ' ( ) [ ], keeps hyphens and
// angle quotes, and turns runs of spaces, tabs, line breaks or no-break spaces into one space.
void TestNormalizeAnswer::normalize_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("marks, case, spaces") << QStringLiteral("  ¡Barniz  Acrílico!  ") << QStringLiteral("barniz acrilico");
    QTest::newRow("parentheses") << QStringLiteral("Látex (base agua)") << QStringLiteral("latex base agua");
    QTest::newRow("question marks") << QStringLiteral("¿Sí?") << QStringLiteral("si");
    QTest::newRow("comma") << QStringLiteral("Sí, claro") << QStringLiteral("si claro");
    QTest::newRow("hyphen kept") << QStringLiteral("a - b") << QStringLiteral("a - b");
    QTest::newRow("angle quotes kept") << QStringLiteral("«hola»") << QStringLiteral("«hola»");
    QTest::newRow("capital accents and eñe") << QStringLiteral("ÁÉÍÓÚÜÑ") << QStringLiteral("aeiouun");
    QTest::newRow("every folded letter") << QStringLiteral("áàäâãéèëêíìïîóòöôõúùüûñç")
                                         << QStringLiteral("aaaaaeeeeiiiiooooouuuunc");
    QTest::newRow("other accents stay") << QStringLiteral("ø å") << QStringLiteral("ø å");
    QTest::newRow("all removed marks") << QStringLiteral("a.b,c;d:e!f¡g?h¿i\"j'k(l)m[n]o") << QStringLiteral("abcdefghijklmno");
    QTest::newRow("line breaks and tabs") << QStringLiteral("uno\n\tdos") << QStringLiteral("uno dos");
    QTest::newRow("no-break space") << QStringLiteral("uno\u00A0\u00A0dos") << QStringLiteral("uno dos");
    // The trim comes before the marks go: a mark at the end can leave one space.
    QTest::newRow("space left by a mark") << QStringLiteral("hola !") << QStringLiteral("hola ");
    // Removing the comma leaves two spaces, which still become one. The inner collapse therefore
    // runs after the marks go, unlike the trim.
    QTest::newRow("inner run after marks") << QStringLiteral("a , b") << QStringLiteral("a b");
    // A null string in gives an empty string out.
    QTest::newRow("empty") << QString() << QString();
}

void TestNormalizeAnswer::normalize() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(normalizeAnswer(input), expected);
}

QTEST_GUILESS_MAIN(TestNormalizeAnswer)
#include "tst_normalize_answer.moc"
