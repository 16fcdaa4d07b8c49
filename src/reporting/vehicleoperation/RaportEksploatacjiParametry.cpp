/*
 * Keeps the report's analysis parameters in two forms, named fields and the 636-byte record of
 * KonfR2.bic, and moves them between the two. Wczytaj lays down the defaults, lets a complete file
 * replace them through UstawBajty, and then puts the fixed rules over whatever the file said.
 * Zapisz goes the other way: Bajty writes the fields over the kept image Obraz, so bytes without a
 * field survive a load and a save. The offsets below are shared by both directions and must stay
 * in step with the record layout.
 */
#include "reporting/vehicleoperation/RaportEksploatacjiParametry.h"

#include "core/Logi.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"
#include "reporting/trips/RPPostojowOpcje.h"

#include <QtEndian>

namespace {
constexpr int kOffsetWidoczne = 288;
constexpr int kOffsetMaskaWejsc = 360;
constexpr int kOffsetMaskaWyjsc = 364;
constexpr int kOffsetInfoObszar = 368;
constexpr int kOffsetInfoKierowca = 369;
constexpr int kOffsetAnalizaPredkosci = 372;
constexpr int kOffsetLimit = 376;
constexpr int kOffsetMinPrzekroczenia = 380;
constexpr int kOffsetMinPostoju = 384;
constexpr int kOffsetFlagi388 = 388;
constexpr int kOffsetInfoAdres = 392;
constexpr int kOffsetZrodloDystansu = 396;
constexpr int kOffsetOkresy = 400;
constexpr int kOffsetTylkoAlarmy = 401;

// Does no bounds check: the caller must hold a whole record, which UstawBajty ensures by testing
// the length before its first call.
template<class T>
T czytaj(const QByteArray &b, int offset)
{
    return qFromLittleEndian<T>(b.constData() + offset);
}
template<class T>
void zapisz(QByteArray &b, int offset, T v)
{
    qToLittleEndian(v, b.data() + offset);
}
} // namespace

bool TRekParametryAnalizy::KolumnaStaleUkryta(int k)
{
    return k == 4 || k == 21 || k == 23 || k == 25 || (k >= 33 && k <= 40) || (k >= 45 && k <= 49)
           || (k >= 57 && k <= 64) || (k >= 69 && k <= 72);
}

// Reads the trips report's options afresh on each call, so a change made there is picked up at the
// next load or reset here.
std::int32_t TRekParametryAnalizy::ZrodloDystansuPrzejazdow()
{
    TRekOpcjeRPPrzejazdow o;
    o.Wczytaj();
    return o.ZrodloDystansu;
}

void TRekParametryAnalizy::UstawDomyslne()
{
    Szerokosci.fill(80);
    Widoczne.fill(0);
    // Column numbers start at 1. Column 9 and, apart from 22, those above 20 stay hidden by
    // default.
    for (int k : {1, 2, 3, 5, 6, 7, 8, 22})
        UstawWidocznosc(k, true);
    for (int k = 10; k <= 20; ++k)
        UstawWidocznosc(k, true);
    MaskaWejsc = 0xFFFF;
    MaskaWyjsc = 0;
    Flagi388.fill(1);
    MinCzasPostoju = 0;
    InfoObszar = 0;
    InfoKierowca = 0;
    AnalizaPredkosci = 1;
    LimitPredkosci = 90;
    MinCzasPrzekroczenia = 90;
    InfoAdres = 0;
    OkresyZaawansowane = 0;
    TylkoAlarmy = 0;
    // A fresh zero image keeps the unused bytes of an earlier file from reaching the next save.
    Obraz = QByteArray(kRozmiar, '\0');
    MaskaWejsc |= 1u;
    ZrodloDystansu = ZrodloDystansuPrzejazdow();
}

void TRekParametryAnalizy::UstawStale()
{
    MaskaWejsc |= 1u | (1u << 15);
    MinCzasPostoju = 0;
    Flagi388.fill(1);
}

// Starts from the kept image and overwrites just the bytes that have a field. Column 24, for
// example, is k = 23: its width goes to byte 92 and its shown flag to byte 311.
QByteArray TRekParametryAnalizy::Bajty() const
{
    QByteArray b = Obraz.size() == kRozmiar ? Obraz : QByteArray(kRozmiar, '\0');
    for (int k = 0; k < kKolumny; ++k) {
        zapisz(b, 4 * k, Szerokosci[std::size_t(k)]);
        b[kOffsetWidoczne + k] = char(Widoczne[std::size_t(k)] ? 1 : 0);
    }
    zapisz(b, kOffsetMaskaWejsc, MaskaWejsc);
    zapisz(b, kOffsetMaskaWyjsc, MaskaWyjsc);
    b[kOffsetInfoObszar] = char(InfoObszar);
    b[kOffsetInfoKierowca] = char(InfoKierowca);
    // One byte only: 373..375 before the speed limit keep what the image held.
    b[kOffsetAnalizaPredkosci] = char(AnalizaPredkosci);
    zapisz(b, kOffsetLimit, LimitPredkosci);
    zapisz(b, kOffsetMinPrzekroczenia, MinCzasPrzekroczenia);
    zapisz(b, kOffsetMinPostoju, MinCzasPostoju);
    for (int i = 0; i < 4; ++i)
        b[kOffsetFlagi388 + i] = char(Flagi388[std::size_t(i)]);
    b[kOffsetInfoAdres] = char(InfoAdres);
    zapisz(b, kOffsetZrodloDystansu, ZrodloDystansu);
    b[kOffsetOkresy] = char(OkresyZaawansowane);
    b[kOffsetTylkoAlarmy] = char(TylkoAlarmy);
    return b;
}

bool TRekParametryAnalizy::UstawBajty(const QByteArray &b)
{
    // Every read below relies on this length, and the test comes before the first assignment so
    // that a refused image leaves the object as it was.
    if (b.size() != kRozmiar)
        return false;
    Obraz = b;
    for (int k = 0; k < kKolumny; ++k) {
        Szerokosci[std::size_t(k)] = czytaj<std::int32_t>(b, 4 * k);
        Widoczne[std::size_t(k)] = std::uint8_t(b[kOffsetWidoczne + k]);
    }
    MaskaWejsc = czytaj<std::uint32_t>(b, kOffsetMaskaWejsc);
    MaskaWyjsc = czytaj<std::uint32_t>(b, kOffsetMaskaWyjsc);
    InfoObszar = std::uint8_t(b[kOffsetInfoObszar]);
    InfoKierowca = std::uint8_t(b[kOffsetInfoKierowca]);
    AnalizaPredkosci = std::uint8_t(b[kOffsetAnalizaPredkosci]);
    LimitPredkosci = czytaj<std::int32_t>(b, kOffsetLimit);
    MinCzasPrzekroczenia = czytaj<std::int32_t>(b, kOffsetMinPrzekroczenia);
    MinCzasPostoju = czytaj<std::int32_t>(b, kOffsetMinPostoju);
    for (int i = 0; i < 4; ++i)
        Flagi388[std::size_t(i)] = std::uint8_t(b[kOffsetFlagi388 + i]);
    InfoAdres = std::uint8_t(b[kOffsetInfoAdres]);
    ZrodloDystansu = czytaj<std::int32_t>(b, kOffsetZrodloDystansu);
    OkresyZaawansowane = std::uint8_t(b[kOffsetOkresy]);
    TylkoAlarmy = std::uint8_t(b[kOffsetTylkoAlarmy]);
    return true;
}

QString TRekParametryAnalizy::Plik()
{
    return velmo::programPath(QStringLiteral("KonfR2.bic"));
}

bool TRekParametryAnalizy::Wczytaj()
{
    UstawDomyslne();
    QByteArray b;
    if (!velmo::readRecordFile(Plik(), kRozmiar, b) || !UstawBajty(b.left(kRozmiar)))
        return false;
    // Must follow UstawBajty, which takes the shown flags from the file as they are and could
    // bring a permanently hidden column back.
    for (int k = 1; k <= kKolumny; ++k)
        if (KolumnaStaleUkryta(k))
            UstawWidocznosc(k, false);
    UstawStale();
    // The value stored at 396 is overridden on each load, so the trips report's setting decides.
    ZrodloDystansu = ZrodloDystansuPrzejazdow();
    return true;
}

bool TRekParametryAnalizy::Zapisz() const
{
    QString blad;
    if (Robocze::ZapiszPlikCaly(Plik(), Bajty(), &blad))
        return true;
    // The failure is only logged and returned; the fields in memory stay as they are.
    TraceBledow(QStringLiteral("KonfR2.bic: zapis nieudany: ") + blad);
    return false;
}
