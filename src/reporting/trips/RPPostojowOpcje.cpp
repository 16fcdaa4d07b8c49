/*
 * Converts the option fields to a fixed byte layout and back, and keeps that layout in one file.
 * Loading needs two steps to succeed, reading the record and unpacking it; if either fails, the
 * object is reset to its defaults and saved. Packing and unpacking must agree on every offset,
 * because the record carries no field names.
 */
#include "reporting/trips/RPPostojowOpcje.h"

#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QtEndian>

QString TRekOpcjeRPPrzejazdow::Plik()
{
    return velmo::programPath(QStringLiteral("rpprzejazdow.bic"));
}

QByteArray TRekOpcjeRPPrzejazdow::Bajty() const
{
    // The zero fill gives bytes 24, 26 and 27, which no field uses, a fixed value.
    QByteArray b(kRozmiar, '\0');
    qToLittleEndian(MinCzasGrupy, b.data());
    qToLittleEndian(ProgPredkosci, b.data() + 4);
    b[8] = NieWykrywajZatrzyman ? 1 : 0;
    b[9] = InformacjaOPozycji ? 1 : 0;
    b[10] = Ulice ? 1 : 0;
    b[11] = Jednolity ? 1 : 0;
    qToLittleEndian(ZrodloDystansu, b.data() + 12);
    qToLittleEndian(MinCzasPostoju, b.data() + 16);
    qToLittleEndian(MinCzasZatrzymania, b.data() + 20);
    b[25] = Identyfikacja ? 1 : 0;
    return b;
}

bool TRekOpcjeRPPrzejazdow::UstawBajty(const QByteArray &b)
{
    // Checked before the first assignment, so a rejected record leaves the object unchanged.
    if (b.size() < kRozmiar)
        return false;
    const char *d = b.constData();
    MinCzasGrupy = qFromLittleEndian<std::int32_t>(d);
    ProgPredkosci = qFromLittleEndian<std::int32_t>(d + 4);
    NieWykrywajZatrzyman = d[8] != 0;
    InformacjaOPozycji = d[9] != 0;
    Ulice = d[10] != 0;
    Jednolity = d[11] != 0;
    ZrodloDystansu = qFromLittleEndian<std::int32_t>(d + 12);
    MinCzasPostoju = qFromLittleEndian<std::int32_t>(d + 16);
    MinCzasZatrzymania = qFromLittleEndian<std::int32_t>(d + 20);
    Identyfikacja = d[25] != 0;
    return true;
}

void TRekOpcjeRPPrzejazdow::Wczytaj()
{
    QByteArray b;
    if (velmo::readRecordFile(Plik(), kRozmiar, b) && UstawBajty(b))
        return;
    *this = TRekOpcjeRPPrzejazdow{};
    // The result is dropped: a failed write beeps, and the defaults still apply in memory.
    Zapisz();
}

bool TRekOpcjeRPPrzejazdow::Zapisz() const
{
    if (Robocze::ZapiszPlikCaly(Plik(), Bajty()))
        return true;
    velmo::ui().beep();
    return false;
}
