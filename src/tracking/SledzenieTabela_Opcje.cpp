/*
 * Loads and saves the table's two options as a small text file in the program folder. Both reading
 * paths reset the object first, so no value of an earlier load survives. The index may be -1 in
 * memory, but the saved text and the category group map it into range.
 */
#include "tracking/SledzenieTabela_Opcje.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

QString TSledzenieTabelaOpcje::SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("SlTabOp.cfg"));
}

void TSledzenieTabelaOpcje::Wczytaj()
{
    *this = TSledzenieTabelaOpcje{};
    QFile f(SciezkaPliku());
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("SlTabOp.cfg: %1").arg(f.errorString()));
        return;
    }
    WczytajTresc(f.readAll());
}

void TSledzenieTabelaOpcje::WczytajTresc(const QByteArray &tresc)
{
    *this = TSledzenieTabelaOpcje{};
    // value() gives an empty array for a missing line, so an empty file reads as 24h and index 0.
    const QList<QByteArray> l = velmo::splitLines(tresc);
    // the mode is compared exactly: "Doba" is not the since-midnight mode
    Ostatnie24h = l.value(0) != "doba";
    bool ok = false;
    std::int32_t n = l.value(1).trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    // A stored "7" becomes -1, counts as group 1 and is saved as 0, which is also group 1.
    IndeksKategorii = n >= 0 && n <= 3 ? n : -1;
}

QByteArray TSledzenieTabelaOpcje::Tresc() const
{
    const std::int32_t i = IndeksKategorii < 0 ? 0 : (IndeksKategorii > 3 ? 3 : IndeksKategorii);
    return velmo::joinLinesCrLf(
            {QByteArray(Ostatnie24h ? "24h" : "doba"), QByteArray::number(i)});
}

bool TSledzenieTabelaOpcje::Zapisz() const
{
    QString blad;
    if (velmo::writeRecordFile(SciezkaPliku(), Tresc(), &blad))
        return true;
    TraceBledow(QStringLiteral("SlTabOp.cfg: %1").arg(blad));
    return false;
}

std::int32_t TSledzenieTabelaOpcje::GrupaKategorii() const
{
    return IndeksKategorii >= 0 && IndeksKategorii <= 3 ? IndeksKategorii + 1 : 1;
}
