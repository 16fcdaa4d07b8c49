/*
 * Keeps the download settings in two files: a fixed-size binary record for the options and named
 * logical values for the switches. Bajty and UstawBajty mirror each other over the same offsets,
 * so a field handled in only one of them would not survive a save and a load. Reading starts from
 * the default members and lets the file override them, while saving reports failure through its
 * result. The day edit and the card check at the end touch neither file.
 */
#include "tacho/PobieranieDDDOpcje.h"

#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/PamiecZmiennych.h"
#include "reporting/output/RecordFiles.h"
#include "tacho/DDD_SMC.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The offset must lie inside the array; Bajty sizes it to kRozmiar first. The non-const data()
// detaches a shared array, so the write reaches this one only.
std::uint8_t *u8(QByteArray &b, std::size_t offset)
{
    return reinterpret_cast<std::uint8_t *>(b.data()) + offset;
}

const std::uint8_t *u8(QByteArrayView b, std::size_t offset)
{
    return reinterpret_cast<const std::uint8_t *>(b.data()) + offset;
}

const QString kAutoProtokol = QStringLiteral("cbAutoProtokol");

// These names are the keys in the switches file; changing one makes the stored value unreachable
// and brings back the default.
QString nazwaDanych(int i)
{
    return QStringLiteral("cbDaneDDD") + QString::number(i);
}

} // namespace

QByteArray TRekOpcjeDDD::Bajty() const
{
    QByteArray b(kRozmiar, '\0');
    // Cut after the encoding, since the limit is in bytes: 255 is the most the length byte can
    // state and the last that fits before offset 256.
    const QByteArray nazwa = velmo::toCp1250(Czytnik).left(kDlugoscCzytnika);
    b[kOffsetCzytnik] = static_cast<char>(nazwa.size());
    std::copy(nazwa.begin(), nazwa.end(), b.begin() + kOffsetCzytnik + 1);
    b[kOffsetRozlaczPoUwierz] = RozlaczPoUwierz ? 1 : 0;
    velmo::le::zapisz(u8(b, kOffsetOkresKierowca), OkresUstawKierowca);
    velmo::le::zapisz(u8(b, kOffsetOkresPojazd), OkresUstawPojazd);
    b[kOffsetWyrPrzedUst] = WyrKolPrzedUst ? 1 : 0;
    b[kOffsetWyrPoUst] = WyrKolPoUst ? 1 : 0;
    b[kOffsetWyrPoOkr] = WyrKolPoOkr ? 1 : 0;
    velmo::le::zapisz(u8(b, kOffsetDniPrzedUst), DniPrzedUst);
    velmo::le::zapisz(u8(b, kOffsetKolPrzedUst), KolPrzedUst);
    velmo::le::zapisz(u8(b, kOffsetKolPoUst), KolPoUst);
    velmo::le::zapisz(u8(b, kOffsetKolPoOkr), KolPoOkr);
    return b;
}

bool TRekOpcjeDDD::UstawBajty(QByteArrayView b)
{
    if (b.size() < static_cast<qsizetype>(kRozmiar))
        return false;
    // Read as unsigned, or a length above 127 would turn negative where char is signed. At most
    // 255 characters follow, so the name cannot run past its field.
    const int dl = static_cast<std::uint8_t>(b[kOffsetCzytnik]);
    Czytnik = velmo::cp1250::toUnicode(b.data() + kOffsetCzytnik + 1, dl);
    RozlaczPoUwierz = b[kOffsetRozlaczPoUwierz] != 0;
    OkresUstawKierowca = velmo::le::czytaj<std::int32_t>(u8(b, kOffsetOkresKierowca));
    OkresUstawPojazd = velmo::le::czytaj<std::int32_t>(u8(b, kOffsetOkresPojazd));
    WyrKolPrzedUst = b[kOffsetWyrPrzedUst] != 0;
    WyrKolPoUst = b[kOffsetWyrPoUst] != 0;
    WyrKolPoOkr = b[kOffsetWyrPoOkr] != 0;
    DniPrzedUst = velmo::le::czytaj<std::int32_t>(u8(b, kOffsetDniPrzedUst));
    KolPrzedUst = velmo::le::czytaj<std::int32_t>(u8(b, kOffsetKolPrzedUst));
    KolPoUst = velmo::le::czytaj<std::int32_t>(u8(b, kOffsetKolPoUst));
    KolPoOkr = velmo::le::czytaj<std::int32_t>(u8(b, kOffsetKolPoOkr));
    return true;
}

namespace OpcjeDDD {

QString PlikOpcji()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return velmo::programFolder() + program + QStringLiteral("dddtrans.bic");
}

TRekOpcjeDDD CzytajOpcje()
{
    TRekOpcjeDDD opcje;
    QByteArray b;
    // When the read fails UstawBajty is skipped and the defaults stand.
    if (velmo::readRecordFile(PlikOpcji(), TRekOpcjeDDD::kRozmiar, b))
        opcje.UstawBajty(b);
    return opcje;
}

bool ZapiszOpcje(const TRekOpcjeDDD &opcje)
{
    return Robocze::ZapiszPlikCaly(PlikOpcji(), opcje.Bajty());
}

TPrzelacznikiDDD CzytajPrzelaczniki()
{
    TPrzelacznikiDDD p;
    TOPamiecZmiennych pamiec;
    if (!pamiec.Wczytaj(QString::fromLatin1(kPlikPrzelacznikow)))
        return p;
    // The present default is passed as the fallback, so a value absent from the file leaves its
    // switch as it was.
    p.AutoProtokol = pamiec.PobierzLogiczna(kAutoProtokol, p.AutoProtokol);
    for (int i = 0; i < TPrzelacznikiDDD::kRodzajeDanych; ++i)
        p.DaneDDD[i] = pamiec.PobierzLogiczna(nazwaDanych(i), p.DaneDDD[i]);
    return p;
}

bool ZapiszPrzelaczniki(const TPrzelacznikiDDD &p)
{
    TOPamiecZmiennych pamiec;
    // Loaded before the values are set, so they are laid over what the file held. The result is
    // not checked because the first save has no file to read.
    pamiec.Wczytaj(QString::fromLatin1(kPlikPrzelacznikow));
    pamiec.UstawLogiczna(kAutoProtokol, p.AutoProtokol);
    for (int i = 0; i < TPrzelacznikiDDD::kRodzajeDanych; ++i)
        pamiec.UstawLogiczna(nazwaDanych(i), p.DaneDDD[i]);
    return pamiec.Zapisz();
}

std::int32_t DniZTekstu(const QString &tekst)
{
    bool ok = false;
    const std::int32_t v = tekst.trimmed().toInt(&ok);
    // " 14 " gives 14, while "14d", an empty edit or a number too large for 32 bits gives 30.
    return ok ? v : 30;
}

QString SprawdzKarte(TODDD_SMC &smc, int indeksCzytnika)
{
    // a connection that a download holds is shown, not taken away from it
    const bool bylaPolaczona = smc.Protokol() != TODDD_SMC::kProtokolBrak;
    if (!smc.Polacz(2, indeksCzytnika))
        return QStringLiteral("Błąd");
    // Built before Rozlacz, while the connection whose protocol it reports still stands.
    const QString tekst = QStringLiteral("OK  protokół: ") + QString::number(smc.Protokol());
    if (!bylaPolaczona)
        smc.Rozlacz();
    return tekst;
}

} // namespace OpcjeDDD
