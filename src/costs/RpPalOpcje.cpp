/*
 * Turns the cost report options into one fixed 60-byte record and back, and moves that record
 * between memory and its file. Saving packs the fields and hands the bytes to the record writer;
 * loading reads the bytes and unpacks them, falling back to defaults. The packing and unpacking
 * methods use the same literal offsets, so a change in one must be matched in the other.
 */
#include "costs/RpPalOpcje.h"

#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QtEndian>

QString TRekRpPalOpcje::Plik()
{
    return velmo::programPath(QString::fromLatin1(kNazwaPliku));
}

QByteArray TRekRpPalOpcje::Bajty() const
{
    // Zero filling here is what gives the unused gaps, such as bytes 33 to 35, their fixed value.
    QByteArray b(kRozmiar, '\0');
    char *d = b.data();
    for (int i = 0; i < 7; ++i) {
        d[i] = WyrDni[std::size_t(i)] ? 1 : 0;
        d[13 + i] = WyrP1[std::size_t(i)] ? 1 : 0;
        d[20 + i] = WyrP2[std::size_t(i)] ? 1 : 0;
    }
    qToLittleEndian<std::int32_t>(KolorWyr, d + 8);
    d[12] = WyrP ? 1 : 0;
    qToLittleEndian<std::int32_t>(KolorPary, d + 28);
    d[32] = WyrPSwieta ? 1 : 0;
    qToLittleEndian<std::int32_t>(KolorSwieta, d + 36);
    d[40] = KolZuzCan ? 1 : 0;
    d[41] = KolTankSys ? 1 : 0;
    d[42] = PodsPojKosztUsl ? 1 : 0;
    d[43] = PodsPojKoszt ? 1 : 0;
    d[44] = PodsAllKosztUsl ? 1 : 0;
    d[45] = PodsAllKoszt ? 1 : 0;
    qToLittleEndian<std::int32_t>(MinCzasPowTank, d + 48);
    qToLittleEndian<std::int32_t>(MaxLPowTank, d + 52);
    qToLittleEndian<std::int32_t>(PrcWyr, d + 56);
    return b;
}

bool TRekRpPalOpcje::UstawBajty(const QByteArray &b)
{
    // The size is checked before a field is assigned, so a refusal cannot leave a half-filled
    // record; bytes past 60 are ignored.
    if (b.size() < kRozmiar)
        return false;
    const char *d = b.constData();
    for (int i = 0; i < 7; ++i) {
        WyrDni[std::size_t(i)] = d[i] != 0;
        WyrP1[std::size_t(i)] = d[13 + i] != 0;
        WyrP2[std::size_t(i)] = d[20 + i] != 0;
    }
    KolorWyr = qFromLittleEndian<std::int32_t>(d + 8);
    WyrP = d[12] != 0;
    KolorPary = qFromLittleEndian<std::int32_t>(d + 28);
    WyrPSwieta = d[32] != 0;
    KolorSwieta = qFromLittleEndian<std::int32_t>(d + 36);
    KolZuzCan = d[40] != 0;
    KolTankSys = d[41] != 0;
    PodsPojKosztUsl = d[42] != 0;
    PodsPojKoszt = d[43] != 0;
    PodsAllKosztUsl = d[44] != 0;
    PodsAllKoszt = d[45] != 0;
    MinCzasPowTank = qFromLittleEndian<std::int32_t>(d + 48);
    MaxLPowTank = qFromLittleEndian<std::int32_t>(d + 52);
    PrcWyr = qFromLittleEndian<std::int32_t>(d + 56);
    return true;
}

bool TRekRpPalOpcje::Wczytaj()
{
    QByteArray b;
    // The unpacking runs only after a successful read, and a failure of either one leads to the
    // reset below, which also discards settings held before the call.
    if (velmo::readRecordFile(Plik(), kRozmiar, b) && UstawBajty(b))
        return true;
    *this = TRekRpPalOpcje{};
    return false;
}

bool TRekRpPalOpcje::Zapisz(QString *blad) const
{
    return velmo::writeRecordFile(Plik(), Bajty(), blad);
}

std::int32_t TRekRpPalOpcje::LiczbaOpcji(const QString &tekst, std::int32_t domyslna)
{
    bool ok = false;
    // Fractions, empty text and numbers too large for int all fail the conversion: "12.5" gives
    // the default, while " 20 " gives 20.
    const int v = tekst.trimmed().toInt(&ok);
    return ok ? std::int32_t(v) : domyslna;
}
