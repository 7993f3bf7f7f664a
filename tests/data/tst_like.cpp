// Our LIKE must answer exactly as SQLite's built-in one for every pattern search can produce.
#include "data/sql.h"

#include <QtTest>
#include <sqlite3.h>

using namespace corvessa;

namespace {

// Opens a fresh in-memory connection on each call, so the answer comes from SQLite's own LIKE and
// not from a function registered by the program. Only a result of exactly 1 counts as a match, so
// a NULL result or a failed step reads as false.
bool builtinLike(const QByteArray& pattern, const QByteArray& text) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db); // a plain connection keeps the built-in function
    sqlite3_stmt* st = nullptr;
    // The text is bound to the first placeholder and the pattern to the second, giving "text LIKE
    // pattern". likeMatch takes the same two values in the other order: pattern, then text.
    sqlite3_prepare_v2(db, "SELECT ? LIKE ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    const bool out = sqlite3_column_int(st, 0) == 1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

} // namespace

class TestLike : public QObject {
    Q_OBJECT
private slots:
    void agreesWithBuiltin();
    void registeredOnConnections();
};

void TestLike::agreesWithBuiltin() {
    // The texts include an empty string, accented capitals, and literal '%' and '_' characters, so
    // each pattern meets every kind of input.
    const QList<QByteArray> texts = {"", "rodillo", "El Rodillo de lana", "ácido muriático", "ÁCIDO", "año_2024",
                                     "a%b", "pintura · látex · esmalte", "ñandú", "aaa", "ab", "x_y", "línea siguiente"};
    // Without an ESCAPE clause, SQLite's LIKE treats the backslash in "%ño\\_%" as a plain
    // character. The underscore after it stays a wildcard, and our function has to agree.
    const QList<QByteArray> patterns = {"%rodillo%", "%RODILLO%", "%r_dillo%", "%ácido%", "%Ácido%", "%_%", "%%",
                                        "%", "_", "__", "%a%a%", "%ñ%", "%Ñ%", "%_ndú%", "%ño\\_%", "%a", "a%", "%ab%",
                                        "%aa%a%", "ro%o", "r%l%o", "%o _e%", "%de lana%", "% · %", "%%a%%", "_%_"};
    int checked = 0;
    for (const QByteArray& p : patterns) {
        for (const QByteArray& t : texts) {
            const bool ours = likeMatch(std::string_view(p.constData(), size_t(p.size())),
                                        std::string_view(t.constData(), size_t(t.size())));
            // QFAIL stops at the first disagreement and reports the text, the pattern and our
            // answer.
            if (ours != builtinLike(p, t))
                QFAIL(qPrintable(QStringLiteral("'%1' LIKE '%2': ours %3").arg(QString::fromUtf8(t), QString::fromUtf8(p)).arg(ours)));
            ++checked;
        }
    }
    // Guards against empty lists, which would let the loops pass without comparing anything.
    QVERIFY(checked > 0);
}

void TestLike::registeredOnConnections() {
    QTemporaryDir dir;
    Connection c(dir.filePath(QStringLiteral("x.db")));
    // Four columns: an accent difference, non-ASCII case, ASCII case, and a NULL operand.
    auto st = c.prepare("SELECT 'Pintura Látex' LIKE '%latex%', 'Pintura Látex' LIKE '%lÁtex%', 'Pintura' LIKE '%INT%', NULL LIKE 'a'");
    QVERIFY(st.step());
    // 'á' and 'a' are different characters to this LIKE, so the accentless pattern finds nothing.
    QCOMPARE(st.integer(0), 0);
    QCOMPARE(st.integer(1), 0); // non-ASCII letters keep their case
    // ASCII letters still compare without regard to case.
    QCOMPARE(st.integer(2), 1);
    // A NULL operand gives NULL, not 0.
    QVERIFY(st.isNull(3));
}

QTEST_GUILESS_MAIN(TestLike)
#include "tst_like.moc"
