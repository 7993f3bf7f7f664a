// The document generator: the first part is the template body, the second the tone, the rest the
// values of the fields "a", "b" and "c".
#include "fuzz_input.h"
#include "tools/text_generator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    const QStringList texts = fuzz::parts(data, size);
    ToolTemplate tmpl;
    tmpl.slug = QStringLiteral("prueba");
    tmpl.titulo = QStringLiteral("Prueba");
    tmpl.cuerpo = texts.value(0);
    FieldValues values;
    const char* ids[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        ToolField field;
        field.id = QString::fromLatin1(ids[i]);
        field.etiqueta = field.id.toUpper();
        field.requerido = i == 0;
        tmpl.campos << field;
        if (texts.size() > 2 + i) values.insert(field.id, texts.at(2 + i));
    }
    (void)documentText(tmpl, values, texts.value(1), QDate(2025, 3, 5));
    (void)pickTone(texts.value(0), texts.value(1));
    (void)detail::squeeze(texts.value(0));
    return 0;
}
