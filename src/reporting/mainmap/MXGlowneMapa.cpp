/*
 * Turns a vehicle's events for a period into what the map window shows: grid rows, chart values,
 * track points and a parameter panel, and keeps the settings that shape them. Wyznacz reads the
 * events into Czytnik.Zdarzenia and calls PrzygotujDane, which merges standby runs, inserts gap
 * records, numbers the positions and builds first the rows, then the track points. These lists
 * refer to events by index, so a change to the event list calls for a new PrzygotujDane. The
 * functions in MXGlowneMapa do the arithmetic and keep no state.
 */
#include "reporting/mainmap/MXGlowneMapa.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "maps/CacheGeo.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using velmo::kolorRGB;

namespace {

using R = TRekZdarzenieStare;

QString plik(const char *nazwa)
{
    return velmo::programFolder() + QString::fromUtf8(nazwa);
}

// Stores the low byte first whatever the machine's own order. The value is made unsigned before
// shifting, so -2 becomes the bytes FE FF FF FF. The array must already reach off + 3.
void zapiszI32(QByteArray &b, int off, std::int32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[off + k] = char((std::uint32_t(v) >> (8 * k)) & 0xFFu);
}

// Reverses zapiszI32. Each byte goes through uint8_t first, because a byte above 7F taken as a
// signed char would fill the higher bits with ones.
std::int32_t czytajI32(const QByteArray &b, int off)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= std::uint32_t(std::uint8_t(b[off + k])) << (8 * k);
    return std::int32_t(v);
}

// Exactly 1 counts as on; another nonzero byte reads as off.
bool bajt(const QByteArray &b, int off)
{
    return b[off] == 1;
}

// The slot (1..8) of each chart box of the options record, in the record's order.
constexpr int kSlotPolaOpcji[8] = {3, 4, 1, 8, 6, 2, 5, 7};

bool zaplon(const R &r)
{
    return PomoceEV::StanZdarzeniaBit0(r);
}

} // namespace

// --- settings records ----------------------------------------------------------------------------

QByteArray TRekOpcjeOknaMapy::Zapisz() const
{
    // The zero fill gives the bytes that no field uses, such as 9 to 11, a fixed content.
    QByteArray b(kRozmiar, '\0');
    // The order of this list is the order in the file. Wczytaj repeats it, and the two must change
    // together.
    const bool pola[] = {PokazPoz, Obszary, NazwyObs, ObszaryS, Strefy,
                         DaneZCzuwania, Symbole, PominBadPoz, FiltrEkran};
    for (int i = 0; i < 9; ++i)
        b[i] = pola[i] ? 1 : 0;
    zapiszI32(b, 12, TrybOkresu);
    b[16] = AnimOpisy ? 1 : 0;
    // The text takes a length byte at 17 and a fixed room of 20 bytes from 18 to 37, so the
    // switches from 38 on keep their places however short the text is.
    const QByteArray skala = SkalaObs.left(20);
    b[17] = char(skala.size());
    for (int i = 0; i < skala.size(); ++i)
        b[18 + i] = skala[i];
    b[38] = DrogiPlatne ? 1 : 0;
    b[39] = Korytarze ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        b[40 + i] = NOS[std::size_t(i)] ? 1 : 0;
    b[44] = WyrWeKol ? 1 : 0;
    for (int i = 0; i < 8; ++i)
        b[45 + i] = Wykresy[std::size_t(i)] ? 1 : 0;
    return b;
}

bool TRekOpcjeOknaMapy::Wczytaj(const QByteArray &b)
{
    *this = TRekOpcjeOknaMapy();
    // The size must match exactly here, while the two records below also accept longer data. The
    // defaults set above stay in force when the data are refused.
    if (b.size() != kRozmiar)
        return false;
    bool *pola[] = {&PokazPoz, &Obszary, &NazwyObs, &ObszaryS, &Strefy,
                    &DaneZCzuwania, &Symbole, &PominBadPoz, &FiltrEkran};
    for (int i = 0; i < 9; ++i)
        *pola[i] = bajt(b, i);
    TrybOkresu = czytajI32(b, 12);
    if (TrybOkresu < 0 || TrybOkresu > 4)
        TrybOkresu = 0; // no button stands for another value
    AnimOpisy = bajt(b, 16);
    // The length byte is read as unsigned and held to 20. A damaged length of 200 would otherwise
    // pull the switches from byte 38 on into the text.
    const int n = std::min<int>(std::uint8_t(b[17]), 20);
    SkalaObs = b.mid(18, n);
    DrogiPlatne = bajt(b, 38);
    Korytarze = bajt(b, 39);
    for (int i = 0; i < 4; ++i)
        NOS[std::size_t(i)] = bajt(b, 40 + i);
    WyrWeKol = bajt(b, 44);
    for (int i = 0; i < 8; ++i)
        Wykresy[std::size_t(i)] = bajt(b, 45 + i);
    return true;
}

QByteArray TRekKonfiguracjaTrasy::Zapisz() const
{
    // The layout leaves bytes 1 to 3 at zero and puts the four limits at 8, 12, 16 and 20. The two
    // reserved values are written back as they were read, so saving does not lose them.
    QByteArray b(kRozmiar, '\0');
    b[0] = char(Zarezerwowany0);
    zapiszI32(b, 4, Zarezerwowany4);
    for (int i = 0; i < 4; ++i)
        zapiszI32(b, 8 + 4 * i, Limity[std::size_t(i)]);
    zapiszI32(b, 24, SzerokoscTrasy);
    zapiszI32(b, 28, JakoscWydruku);
    zapiszI32(b, 32, Otoczenie);
    b[36] = char(TrybTrasy);
    return b;
}

bool TRekKonfiguracjaTrasy::Wczytaj(const QByteArray &b)
{
    *this = TRekKonfiguracjaTrasy();
    // Shorter data leave the defaults in place and give false; bytes past the record are ignored.
    if (b.size() < kRozmiar)
        return false;
    Zarezerwowany0 = std::uint8_t(b[0]);
    Zarezerwowany4 = czytajI32(b, 4);
    for (int i = 0; i < 4; ++i)
        Limity[std::size_t(i)] = czytajI32(b, 8 + 4 * i);
    SzerokoscTrasy = czytajI32(b, 24);
    JakoscWydruku = czytajI32(b, 28);
    Otoczenie = czytajI32(b, 32);
    TrybTrasy = std::uint8_t(b[36]);
    return true;
}

TRekKoloryTelemetrii TRekKoloryTelemetrii::Domyslne()
{
    TRekKoloryTelemetrii k;
    k.Kolory = {kolorRGB(255, 0, 0), kolorRGB(0, 0, 255),     kolorRGB(0, 128, 0),
                kolorRGB(128, 0, 0), kolorRGB(0, 255, 255),   kolorRGB(0, 128, 128),
                kolorRGB(255, 0, 255), kolorRGB(166, 202, 240)};
    // Entries are in slot order, so slots 2, 3, 6 and 8 are shown at first: speed, fuel, voltage
    // and the second temperature.
    k.Widoczne = {false, true, true, false, false, true, false, true};
    return k;
}

QByteArray TRekKoloryTelemetrii::Zapisz() const
{
    // Each slot takes eight bytes, the colour in the first four and the shown flag in the fifth:
    // the third slot has its colour at 16 and its flag at 20. The other three bytes stay zero.
    QByteArray b(kRozmiar, '\0');
    for (int i = 0; i < 8; ++i) {
        zapiszI32(b, 8 * i, Kolory[std::size_t(i)]);
        b[8 * i + 4] = Widoczne[std::size_t(i)] ? 1 : 0;
    }
    return b;
}

bool TRekKoloryTelemetrii::Wczytaj(const QByteArray &b)
{
    *this = Domyslne();
    if (b.size() < kRozmiar)
        return false;
    for (int i = 0; i < 8; ++i) {
        Kolory[std::size_t(i)] = czytajI32(b, 8 * i);
        // Unlike the window options, a nonzero byte of whatever value means shown.
        Widoczne[std::size_t(i)] = b[8 * i + 4] != 0;
    }
    return true;
}

namespace MXGlowneMapa {

std::array<TColor, 5> DomyslneKoloryTrasy()
{
    return {kolorRGB(0, 34, 206), kolorRGB(0, 155, 206), kolorRGB(255, 229, 5),
            kolorRGB(255, 140, 5), kolorRGB(255, 46, 5)};
}

// Expects one decimal number a line and accepts the five colours together or not at all. A missing
// line, an unreadable number or a 0 gives the whole default set, so read and default colours are
// never mixed. Trimming removes the carriage return that KoloryTrasyNaTekst writes.
std::array<TColor, 5> KoloryTrasyZTekstu(const QByteArray &tekst)
{
    std::array<TColor, 5> k{};
    const QList<QByteArray> linie = tekst.split('\n');
    for (std::size_t i = 0; i < 5; ++i) {
        bool ok = false;
        const int v = i < std::size_t(linie.size()) ? linie[qsizetype(i)].trimmed().toInt(&ok) : 0;
        if (!ok || v == 0)
            return DomyslneKoloryTrasy();
        k[i] = v;
    }
    return k;
}

QByteArray KoloryTrasyNaTekst(const std::array<TColor, 5> &kolory)
{
    QByteArray t;
    for (TColor c : kolory)
        t += QByteArray::number(c) + "\r\n";
    return t;
}

QStringList NazwyParametrow()
{
    return {QStringLiteral("Data"),         QStringLiteral("Prędkość"),
            QStringLiteral("Stan licznika"), QStringLiteral("Paliwo"),
            QStringLiteral("Obroty"),       QStringLiteral("Temperatura1"),
            QStringLiteral("Temperatura2"), QStringLiteral("Napięcie"),
            QStringLiteral("Satelity"),     QStringLiteral("Kierowca"),
            QStringLiteral("Lokalizacja"),  QStringLiteral("Wejścia")};
}

// Gives the length of a grid row in minutes: mode 2 means 5. The result 0 means one row per event
// and also covers modes outside 0 to 4.
int MinutyGrupowania(int trybOkresu)
{
    static constexpr int kMinuty[] = {0, 1, 5, 10, 20};
    return trybOkresu >= 0 && trybOkresu <= 4 ? kMinuty[trybOkresu] : 0;
}

// Averages the readings after leaving out those farthest from their mean. For 50, 50, 52 and 80
// the mean is 58; the nearest two are 52 and one 50, so the result is 51 and the stray 80 has no
// part in it. Up to three readings give the plain mean, and none gives 0.
double PaliwoWiersza(const std::vector<double> &paliwa)
{
    if (paliwa.empty())
        return 0;
    double suma = 0;
    for (double p : paliwa)
        suma += p;
    const double srednia = suma / double(paliwa.size());
    if (paliwa.size() <= 3)
        return srednia;
    std::vector<double> posortowane = paliwa;
    std::stable_sort(posortowane.begin(), posortowane.end(), [srednia](double a, double b) {
        return std::abs(a - srednia) < std::abs(b - srednia);
    });
    // The whole-number division keeps 2 of 4 readings and 6 of 10. At least four readings arrive
    // here, so the divisor below cannot be 0.
    const std::size_t n = paliwa.size() * 2 / 3;
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s += posortowane[i];
    return s / double(n);
}

// Smooths each run of rows that ends before a marked row, using the rows that follow within the
// same run, so levels from both sides of a mark are not mixed. Rows from the last mark to the end
// are returned unchanged, and so is the whole list when no row after the first is marked. The two
// lists must be of equal length.
std::vector<double> WygladzPaliwo(const std::vector<double> &paliwa,
                                  const std::vector<bool> &oznaczone)
{
    std::vector<double> w = paliwa;
    const std::size_t n = paliwa.size();
    std::size_t poczatek = 0;
    for (std::size_t m = 1; m < n; ++m) {
        if (!oznaczone[m])
            continue;
        // the run [poczatek, m) ends right before this marked row
        for (std::size_t i = poczatek; i < m; ++i) {
            // The row and its first follower both weigh 10, and each later one 1.1 times less, up
            // to 50 followers. A run of 60 and 70 turns its first value into 65, while its last
            // value has no follower and stays. Reading from paliwa and not from w keeps smoothed
            // values out of later sums.
            double licznik = 10 * paliwa[i], mianownik = 10, waga = 10;
            for (std::size_t k = 1; k <= 50 && i + k < m; ++k) {
                licznik += waga * paliwa[i + k];
                mianownik += waga;
                waga /= 1.1;
            }
            w[i] = licznik / mianownik;
        }
        poczatek = m;
    }
    return w;
}

// Finds the row under a pixel. With the plot from 100 to 300 and the axis from 0 to 50, pixel 200
// gives row 25. Pixels outside give the nearest existing row; -1 means that the plot or the axis
// has no width.
int WierszDlaX(int x, int lewa, int prawa, double min, double max, int wiersze)
{
    const int szer = prawa - lewa;
    const double zakres = max - min;
    if (szer == 0 || zakres == 0)
        return -1;
    const long w = std::lround(min + zakres / szer * (x - lewa));
    return int(std::clamp<long>(w, 0, std::max(0, wiersze - 1)));
}

// Goes the other way from WierszDlaX: row 25 on that same plot lands on pixel 200. The result is
// not held inside the plot, so a row off the axis gives a pixel off the plot.
int XDlaWiersza(int wiersz, int lewa, int prawa, double min, double max)
{
    const int szer = prawa - lewa;
    const double zakres = max - min;
    if (szer == 0 || zakres == 0)
        return -1;
    return lewa + int(std::lround((wiersz - min) * szer / zakres));
}

// Compares the number of rows per 100 pixels with 23: 200 rows on 1000 pixels make 20 and pass,
// 250 make 25 and do not. The width is taken as at least 1 to avoid a division by zero.
bool LiniePaliwaWidoczne(double min, double max, int szerokoscWykresu)
{
    return std::lround((max - min) * 100 / std::max(1, szerokoscWykresu)) < 23;
}

// A window up to 149 pixels beyond the left or top edge is brought back to 0; one farther out
// keeps its place. The main window's bottom edge is applied last and so overrides the top just
// set, and a negative value for it switches that step off.
void PoprawPolozenie(int &lewa, int &gora, int dolOknaGlownego)
{
    if (lewa >= -149 && lewa <= -1)
        lewa = 0;
    if (gora >= -149 && gora <= -1)
        gora = 0;
    if (dolOknaGlownego >= 0 && gora < dolOknaGlownego)
        gora = dolOknaGlownego;
}

// Tells whether two headings differ by at most 70 degrees, also across north. For 350 and 10 the
// plain difference is 340, so the smaller one gets a full turn added and 350 against 370 leaves
// 20.
bool KursyZgodne(int a, int b)
{
    int d = std::abs(a - b);
    if (d > 270)
        d = std::abs(std::max(a, b) - (std::min(a, b) + 360));
    return d <= 70;
}

} // namespace MXGlowneMapa

// --- the window's data -------------------------------------------------------------------------

TOMXGlowneMapaDane::TOMXGlowneMapaDane(QObject *parent)
    : QObject(parent)
{
    PomoceVL::SlownikWczytaj(Slownik, QString::fromUtf8(MXGlowneMapa::kPlikJezykowy));
    if (OPomoceVL) {
        const auto tekst = [](const char *klucz) {
            return PomoceVL::SlownikTekst(OPomoceVL->SlownikGlobalny, QString::fromUtf8(klucz)).left(20);
        };
        // An empty translation is not taken over, so TekstCzuwania keeps the text it had.
        if (const QString t = tekst("StanCzuwania"); !t.isEmpty())
            TekstCzuwania = t;
        SkrCzuw = tekst("SkrCzuw");
        SkrAkt = tekst("SkrAkt");
        SkrSMS = tekst("SkrSMS");
    }
    // the default period: Monday of this week 00:00:00 to today 23:59:59
    const TDateTime dzis = velmo::today();
    // The offset is 0 when dayOfWeek gives 2 and 6 when it gives 1, so a Sunday still belongs to
    // the week that began six days earlier.
    Od = dzis - (velmo::dayOfWeek(dzis) + 5) % 7;
    Do = dzis + (86399.0 / 86400.0);
}

TOMXGlowneMapaDane::~TOMXGlowneMapaDane() = default;

void TOMXGlowneMapaDane::WczytajUstawienia()
{
    // the chart colours and their shown flags first: the options record read after them names
    // the charts' boxes too, and it wins
    WczytajKoloryTelemetrii();
    QByteArray b;
    if (velmo::readRecordFile(plik(MXGlowneMapa::kPlikKonfiguracji), TRekKonfiguracjaTrasy::kRozmiar, b))
        Konfiguracja.Wczytaj(b);
    else
        Konfiguracja = TRekKonfiguracjaTrasy();
    QFile f(plik(MXGlowneMapa::kPlikOpcji));
    Opcje = TRekOpcjeOknaMapy();
    if (f.exists() && velmo::readRecordFile(f.fileName(), TRekOpcjeOknaMapy::kRozmiar, b))
        Opcje.Wczytaj(b);
    QFile k(plik(MXGlowneMapa::kPlikKolorow));
    KoloryTrasy = k.open(QIODevice::ReadOnly) ? MXGlowneMapa::KoloryTrasyZTekstu(k.readAll())
                                              : MXGlowneMapa::DomyslneKoloryTrasy();
}

bool TOMXGlowneMapaDane::ZapiszOpcjeOkna() const
{
    return velmo::writeRecordFile(plik(MXGlowneMapa::kPlikOpcji), Opcje.Zapisz());
}

bool TOMXGlowneMapaDane::ZapiszKonfiguracje() const
{
    return velmo::writeRecordFile(plik(MXGlowneMapa::kPlikKonfiguracji), Konfiguracja.Zapisz());
}

bool TOMXGlowneMapaDane::ZapiszKoloryTrasy() const
{
    return velmo::writeRecordFile(plik(MXGlowneMapa::kPlikKolorow),
                                  MXGlowneMapa::KoloryTrasyNaTekst(KoloryTrasy));
}

bool TOMXGlowneMapaDane::ZapiszKoloryTelemetrii() const
{
    // The flags are set on a copy, since the method leaves the object unchanged. The boxes have an
    // order of their own: the first box belongs to slot 3 and therefore sets Widoczne[2].
    TRekKoloryTelemetrii k = KoloryTelemetrii;
    for (int i = 0; i < 8; ++i)
        k.Widoczne[std::size_t(kSlotPolaOpcji[i] - 1)] = Opcje.Wykresy[std::size_t(i)];
    return velmo::writeRecordFile(plik(MXGlowneMapa::kPlikKolorowTelemetrii), k.Zapisz());
}

void TOMXGlowneMapaDane::WczytajKoloryTelemetrii()
{
    QByteArray b;
    if (!velmo::readRecordFile(plik(MXGlowneMapa::kPlikKolorowTelemetrii),
                               TRekKoloryTelemetrii::kRozmiar, b)
        || !KoloryTelemetrii.Wczytaj(b))
        KoloryTelemetrii = TRekKoloryTelemetrii::Domyslne();
    // Uses the same slot table as ZapiszKoloryTelemetrii in the opposite direction, so a saved set
    // of flags returns to the same boxes.
    for (int i = 0; i < 8; ++i)
        Opcje.Wykresy[std::size_t(i)] = KoloryTelemetrii.Widoczne[std::size_t(kSlotPolaOpcji[i] - 1)];
}

// --- the vehicle ---------------------------------------------------------------------------------

void TOMXGlowneMapaDane::UstawPojazd(std::int32_t id)
{
    IdPojazdu = id;
    IdZapisanejTrasy = -1;
    OdswiezDanePojazdu();
}

void TOMXGlowneMapaDane::OdswiezDanePojazdu()
{
    // For -1 the name alone is cleared; the serial number, the limits and the other vehicle data
    // keep their last values.
    if (IdPojazdu == -1) {
        NazwaPojazdu.clear();
        return;
    }
    if (OCacheDanychB) {
        SN = OCacheDanychB->SNPojazdu(IdPojazdu);
        NaciskNaOs = OCacheDanychB->PojazdKST6Bit11(IdPojazdu);
        NazwaPojazdu = OCacheDanychB->NazwaPojazdu(IdPojazdu);
        PolaInfo = OCacheDanychB->PolaInfoPojazdu(IdPojazdu);
    }
    // Must follow the lines above, because the limits are asked for by the SN just read.
    WczytajLimityPojazdu();
}

void TOMXGlowneMapaDane::WczytajLimityPojazdu()
{
    // Zero is the value for a limit that is not known. It stays when there is no service, when the
    // answer is not 200 and when the tag does not occur in the text.
    MAXV = 0;
    MAXRPM = 0;
    if (!m_uslugi.ustawieniaPojazdu)
        return;
    QByteArray tekst;
    if (m_uslugi.ustawieniaPojazdu(SN, tekst) != 200)
        return;
    for (const QByteArray &linia : tekst.split('\n')) {
        QByteArray znacznik, wartosc;
        if (!ObslXML::RozbierzLinie(linia.trimmed(), znacznik, wartosc))
            continue;
        if (znacznik == "MAXV")
            MAXV = wartosc.trimmed().toInt();
        else if (znacznik == "MAXRPM")
            MAXRPM = wartosc.trimmed().toInt();
    }
}

// --- loading ---------------------------------------------------------------------------------------

void TOMXGlowneMapaDane::zwolnijListy()
{
    // These lists index each other and the events, so they are emptied together, and BiezacyPunkt
    // is reset because it would point into an empty list.
    ListaPunktowTrasy.clear();
    ListaPozycji.clear();
    ListaWierszy.clear();
    BiezacyPunkt = -1;
}

// Reads the events of the vehicles in WielePojazdow, then those of the current one, and prepares
// the lists. False is returned for a start that is not before the end. A failed read shows a
// message, yet the lists are still built from what the reader holds and the result is true.
bool TOMXGlowneMapaDane::Wyznacz(bool tylkoTrasa)
{
    if (!(Od < Do)) {
        Robocze::Komunikat(QString::fromUtf8(MXGlowneMapa::kTekstZakresDat), QStringLiteral("Uwaga"));
        return false;
    }
    TrybTylkoTrasa = tylkoTrasa;
    // With no vehicle chosen, the first of the list becomes the current one, and its events are
    // then found in the list further down.
    if (IdPojazdu <= 0 && !WielePojazdow.empty()) {
        IdPojazdu = WielePojazdow.front().IdPojazdu;
        IdZapisanejTrasy = -1;
        OdswiezDanePojazdu();
    }
    // Raised here and lowered at the end of PrzygotujDane, so code run by the callbacks in between
    // can tell that the lists are being refilled.
    WypelnianieList = true;
    zwolnijListy();
    const auto pasek = [this](const QString &t) {
        if (m_uslugi.pasek)
            m_uslugi.pasek(t);
    };
    const QString dial4 = PomoceVL::SlownikTekst(Slownik, QStringLiteral("dial4"));
    // Raw data need three things at once: the track-only mode, a callback that answers for the
    // right, and its consent.
    const bool raw = tylkoTrasa && m_uslugi.prawaRAW && m_uslugi.prawaRAW();
    const int wariant = Opcje.PominBadPoz ? 1 : 0;
    Czytnik.Od = Od;
    Czytnik.Do = Do;
    velmo::ui().setBusyCursor(true);
    pasek(dial4);
    for (TRekPojazdWielu &p : WielePojazdow) {
        // Cleared before the read, so a vehicle whose read fails ends up without events and not
        // with those of an earlier period.
        p.Zdarzenia.clear();
        Czytnik.IdPojazdu = p.IdPojazdu;
        pasek(dial4 + QStringLiteral("  ") + p.Nazwa);
        if (m_uslugi.przetworzZdarzenia)
            m_uslugi.przetworzZdarzenia();
        // The reader has one event list for all vehicles, so the result must be copied out before
        // the next read replaces it.
        if (Czytnik.PobierzZdarzenia(wariant, raw) == 0)
            p.Zdarzenia = Czytnik.Zdarzenia;
    }
    // The loop leaves the reader set to the last vehicle of the list, so it is turned back to the
    // current one.
    Czytnik.IdPojazdu = IdPojazdu;
    pasek(dial4 + QStringLiteral("  ") + NazwaPojazdu);
    int wynik = 0;
    const auto wielu = std::find_if(WielePojazdow.begin(), WielePojazdow.end(),
                                    [this](const TRekPojazdWielu &p) { return p.IdPojazdu == IdPojazdu; });
    // The archive comes first, then events already read in the loop, and a new read is the last
    // choice. In the middle case wynik stays 0, and a read that failed in the loop shows as an
    // empty list without a message.
    if (TrybArchiwum) {
        wynik = Czytnik.WczytajBiz() == DostepBDZ::WynikBiz::OK ? 0 : 1;
    } else if (wielu != WielePojazdow.end()) {
        Czytnik.Zdarzenia = wielu->Zdarzenia;
    } else {
        wynik = Czytnik.PobierzZdarzenia(wariant, raw);
    }
    if (wynik != 0) {
        pasek(QString());
        velmo::ui().setBusyCursor(false);
        Robocze::Komunikat(PomoceVL::SlownikTekst(Slownik, QStringLiteral("dial5")),
                           OPomoceVL ? PomoceVL::SlownikTekst(OPomoceVL->SlownikGlobalny,
                                                            QStringLiteral("Uwaga"))
                                   : QStringLiteral("Uwaga"));
    }
    // Done before PrzygotujDane, so the gap records copied there carry the same counter as the
    // events around them. Archive events are left as they are.
    if (!TrybArchiwum && OCacheDanychB && (OCacheDanychB->PojazdKSY2(IdPojazdu) & (1 << 9))) {
        // this vehicle's odometer is its first counter: show it where the window reads the second
        for (TRekZdarzenieStare &r : Czytnik.Zdarzenia)
            r.UstawDS2(r.DS1());
    }
    pasek(PomoceVL::SlownikTekst(Slownik, QStringLiteral("dial6")));
    PrzygotujDane();
    return true;
}

bool TOMXGlowneMapaDane::UkrytyCzuwania(const TRekZdarzenieStare &r) const
{
    return r.Stan2() == 2 && !Opcje.DaneZCzuwania;
}

// Rewrites Czytnik.Zdarzenia in place and derives the other lists from it. Steps 2 and 3 remove
// and insert records, which shifts the indices, so whatever stores an event index has to be built
// after them.
void TOMXGlowneMapaDane::PrzygotujDane()
{
    WypelnianieList = true;
    zwolnijListy();
    std::vector<R> &z = Czytnik.Zdarzenia;
    // Dodatki runs parallel to the events, one entry for each. Every move or resize of the events
    // below must be repeated on it.
    Dodatki.assign(z.size(), TDodatekZdarzenia{});
    // 1. a refuelling is seen at the pump: standby reports around it are the vehicle's normal ones
    const int n0 = int(z.size());
    for (int i = 0; i < n0; ++i) {
        if (z[std::size_t(i)].SP1() == 0)
            continue;
        // Covers five records on either side, cut at the ends of the list: for a refuelling at
        // index 2 of 8 records these are 0 to 7. It must come before step 2, which would merge the
        // standby records away.
        for (int k = std::max(0, i - 5); k <= std::min(n0 - 1, i + 5); ++k)
            if (z[std::size_t(k)].Stan2() == 2)
                z[std::size_t(k)].UstawStan2(1);
    }
    // 2. runs of standby reports become one event spanning the run (in place: a month is 30 MB
    // of records)
    if (!Opcje.DaneZCzuwania) {
        // The place written to, never ahead of i, so only records already dealt with are
        // overwritten. States 1, 2, 2, 2, 1 leave three records, the middle one with the time of
        // the first standby report and the end time of the third.
        std::size_t w = 0;
        bool otwarty = false;
        for (std::size_t i = 0; i < z.size(); ++i) {
            R &r = z[i];
            const bool czuwanie = r.Stan2() == 2 || (r.Stan2() == 4 && !zaplon(r));
            if (czuwanie && otwarty) {
                // An open run means that its first record has been kept, so w is at least 1 here.
                // The record grows with each further report, and a run of one report gets no end
                // time.
                Dodatki[w - 1].CzasKonca = r.Czas();
                z[w - 1].UstawPredkosc(0);
                continue;
            }
            otwarty = czuwanie;
            // While nothing has been dropped the record is already in its place; moving it onto
            // itself could empty it.
            if (w != i) {
                z[w] = std::move(r);
                Dodatki[w] = Dodatki[i];
            }
            ++w;
        }
        z.resize(w);
        Dodatki.resize(w);
    }
    // 3. gap records where the data fall silent: found first, then the list is widened once and
    // the records moved back from its end
    if (MinutyPrzerwy > 0 && z.size() >= 4) {
        std::vector<std::size_t> przed; // the indices the gap records go before
        for (std::size_t i = 1; i < z.size(); ++i) {
            const R &q = z[i - 1];
            const R &r = z[i];
            Dodatki[i].Luka = false;
            // Time alone does not make a gap. Both neighbours must be in state 1, or lie more than
            // 2000 apart by OdlegloscZdarzen, and the earlier one must not be hidden standby,
            // whose silence is expected.
            if (Robocze::RoznicaMinut(r.Czas() - q.Czas()) > MinutyPrzerwy && !UkrytyCzuwania(q)
                && ((q.Stan2() == 1 && r.Stan2() == 1) || PomoceEV::OdlegloscZdarzen(q, r) > 2000))
                przed.push_back(i);
        }
        if (!przed.empty()) {
            const std::size_t n = z.size();
            z.resize(n + przed.size());
            Dodatki.resize(n + przed.size());
            std::size_t cel = z.size();
            std::size_t zrodlo = n;
            // Working from the back means that no record is overwritten before it has been moved.
            // With four records and a gap before index 2, records 3 and 2 move to 4 and 3, and
            // place 2 gets a copy of record 1, which has not moved yet. Gaps start at index 1, so
            // there is a record before each.
            for (std::size_t k = przed.size(); k-- > 0;) {
                while (zrodlo > przed[k]) {
                    --zrodlo;
                    --cel;
                    z[cel] = std::move(z[zrodlo]);
                    Dodatki[cel] = Dodatki[zrodlo];
                }
                // a copy of the record before the gap, without its blocks, ending when data resume
                --cel;
                z[cel] = z[zrodlo - 1];
                z[cel].BlokStanow.reset();
                z[cel].BlokDanych.reset();
                Dodatki[cel] = {z[cel + 1].Czas(), true};
            }
        }
    }
    // 4. one position per event
    ListaPozycji.resize(z.size());
    // Position i stands for event i; -1 means that the row and the track point are not assigned
    // yet, and 0 that there is no fuel mark.
    for (std::size_t i = 0; i < z.size(); ++i)
        ListaPozycji[i] = {std::int32_t(i), -1, -1, 0};
    // 5. refuelling episodes
    DetekcjaTankowan.WyczyscEpizody();
    DetekcjaTankowan.IdPojazdu = IdPojazdu;
    // The detector reads the events through a pointer, so it has to run on the final list, after
    // the merging and the insertion of gaps.
    DetekcjaTankowan.Pozycje = &z;
    DetekcjaTankowan.ZbierzEpizody();
    // 6. hourglass and bar off
    velmo::ui().setBusyCursor(false);
    if (m_uslugi.pasek)
        m_uslugi.pasek(QString());
    // 7. rows, then the track points (which read the rows' fuel marks)
    BudujWiersze();
    BudujPunktyTrasy();
    WypelnianieList = false;
}

// Joins neighbouring positions into one track point while they agree in stop state and refuelling
// mark and lie close together with a similar heading. Gap records get no point, and they do not
// close the point that is open. The refuelling mark comes from BudujWiersze, which must have run
// before.
void TOMXGlowneMapaDane::BudujPunktyTrasy()
{
    ListaPunktowTrasy.clear();
    const std::vector<R> &z = Czytnik.Zdarzenia;
    TOObslJazdaPostoj postoje;
    postoje.Pozycje = &z;
    postoje.WyznaczPostoje(5, 5, false);
    // the stop of each position, looked up once: a month holds hundreds of stops, and asking the
    // module position by position would walk them all for every position
    std::vector<std::int32_t> postojPozycji(ListaPozycji.size(), -1);
    std::vector<TDateTime> czasyPostojow(postoje.Epizody.size(), 0);
    for (std::size_t k = 0; k < postoje.Epizody.size(); ++k) {
        const TRekOdcinek &e = postoje.Epizody[k];
        postoje.CzasPostoju(e.PierwszyIndeks, czasyPostojow[k]);
        // The second limit guards the array against an episode that ends beyond the last position.
        for (int i = e.PierwszyIndeks; i <= e.OstatniIndeks && i < int(postojPozycji.size()); ++i)
            postojPozycji[std::size_t(i)] = std::int32_t(k);
    }
    TRekPunktTrasy punkt;
    bool otwarty = false;
    int liczba = 0;
    double sumaPredkosci = 0, sumaPaliwa = 0;
    // Finishes the open point by turning its sums into averages, and does nothing when none is
    // open. An open point has at least one event, so liczba is not 0. The speed loses its
    // fraction: 125 over 2 events gives 62.
    const auto zamknij = [&]() {
        if (!otwarty)
            return;
        punkt.SredniaPredkosc = std::int32_t(std::int64_t(sumaPredkosci) / liczba);
        punkt.SredniePaliwo = sumaPaliwa / liczba;
        ListaPunktowTrasy.push_back(punkt);
        otwarty = false;
    };
    for (std::size_t i = 0; i < ListaPozycji.size(); ++i) {
        TRekPozycjaMapy &p = ListaPozycji[i];
        p.PunktTrasy = -1;
        if (Luka(p.Zdarzenie))
            continue;
        const R &r = z[std::size_t(p.Zdarzenie)];
        const bool postoj = postojPozycji[i] >= 0;
        TDateTime czasPostoju = postoj ? czasyPostojow[std::size_t(postojPozycji[i])] : 0;
        const bool tank = p.ZnacznikPaliwa == 1;
        bool dolacz = false;
        if (otwarty) {
            // The comparison is with the first event of the point and not with the latest, so slow
            // movement cannot stretch a point without end. Along a straight line, events at 0, 20
            // and 40 give two points, as the third is beyond 25 from the first.
            const R &pierwsze = z[std::size_t(punkt.PierwszeZdarzenie)];
            dolacz = (punkt.Postoj != 0) == postoj && (punkt.Tankowanie != 0) == tank
                     && PomoceEV::OdlegloscZdarzen(pierwsze, r) <= 25
                     && MXGlowneMapa::KursyZgodne(pierwsze.Kurs(), r.Kurs());
        }
        if (dolacz) {
            punkt.OstatniaPozycja = std::int32_t(i);
            punkt.OstatnieZdarzenie = p.Zdarzenie;
            punkt.OstatniCzas = r.Czas();
            sumaPredkosci += r.Predkosc();
            sumaPaliwa += r.PaliwoBDZ();
            ++liczba;
            // Inputs and state bits are gathered with OR, so the point shows a bit that was set in
            // at least one of its events.
            punkt.Wejscia |= std::uint16_t(r.Wejscia());
            punkt.Flagi |= r.Stan();
        } else {
            // The finished point has to be stored before punkt is reused for the next one.
            zamknij();
            punkt = TRekPunktTrasy();
            punkt.PierwszaPozycja = punkt.OstatniaPozycja = std::int32_t(i);
            punkt.PierwszeZdarzenie = punkt.OstatnieZdarzenie = p.Zdarzenie;
            punkt.PierwszyCzas = punkt.OstatniCzas = r.Czas();
            punkt.Postoj = postoj ? 1 : 0;
            if (postoj) {
                // a stop never reaches past the end of the period
                if (r.Czas() + czasPostoju > Do)
                    czasPostoju = Do - r.Czas();
                // The lower limit matters for an event later than Do, where cutting at the end of
                // the period gives a negative length.
                punkt.CzasPostoju = std::max<TDateTime>(0, czasPostoju);
                punkt.PozycjaPostoju = std::int32_t(i);
            }
            punkt.Tankowanie = tank ? 1 : 0;
            sumaPredkosci = r.Predkosc();
            sumaPaliwa = r.PaliwoBDZ();
            liczba = 1;
            punkt.Wejscia = std::uint16_t(r.Wejscia());
            punkt.Flagi = r.Stan();
            otwarty = true;
        }
        // The open point is not in the list yet. The current size is the index it will get when
        // zamknij adds it.
        p.PunktTrasy = std::int32_t(ListaPunktowTrasy.size());
    }
    // The last point has no successor to close it, so it would be lost without this call.
    zamknij();
}

namespace {

// Brings one event into the form of a row's values. The voltage stays a raw byte next to the
// device version, because WartoscSerii needs both to turn it into volts.
TWartosciWiersza wartosciZdarzenia(const R &r)
{
    TWartosciWiersza w;
    w.Predkosc = r.Predkosc();
    w.NapiecieBajt = r.NapiecieVM();
    w.Temp1 = r.czytaj<std::int32_t>(R::kOffsetT1);
    // an event without a valid fix counts no satellites
    w.Satelity = r.PozycjaPoprawna() ? r.u8(R::kOffsetLST) : 0;
    w.Temp2 = r.czytaj<std::int32_t>(R::kOffsetT2);
    w.Paliwo = r.PaliwoBDZ();
    w.Obroty = r.OBR();
    w.PredkoscTacho = r.DS3();
    w.KodUrzadzenia = r.WersjaUrz();
    return w;
}

} // namespace

// Builds the rows in stages: grouping the positions, averaging the fuel, smoothing it if asked,
// and filling in the other values. Along the way it gives each position its row and fuel mark,
// which BudujPunktyTrasy reads later.
void TOMXGlowneMapaDane::BudujWiersze()
{
    ListaWierszy.clear();
    const std::vector<R> &z = Czytnik.Zdarzenia;
    const int m = MinutyGrupowania();
    // A nonzero SP1 gives mark 1 and wins over SP2, which gives mark 2.
    const auto znacznik = [&](const R &r) { return r.SP1() != 0 ? 1 : r.SP2() != 0 ? 2 : 0; };
    if (m == 0) {
        for (std::size_t i = 0; i < ListaPozycji.size(); ++i) {
            TRekPozycjaMapy &p = ListaPozycji[i];
            const R &r = z[std::size_t(p.Zdarzenie)];
            TRekWierszMapy w;
            // Kind 2 is hidden standby, 3 a gap and 1 an ordinary row. Standby is tested first, so
            // it wins where both apply.
            w.Rodzaj = UkrytyCzuwania(r) ? 2 : Luka(p.Zdarzenie) ? 3 : 1;
            w.ZnacznikPaliwa = znacznik(r);
            w.Czas = r.Czas();
            // This is an index into ListaPozycji; the value loop below uses it as such.
            w.PierwszeZdarzenie = std::int32_t(i);
            w.Zdarzenia.push_back(p.Zdarzenie);
            p.Wiersz = std::int32_t(ListaWierszy.size());
            p.ZnacznikPaliwa = w.ZnacznikPaliwa;
            ListaWierszy.push_back(std::move(w));
        }
    } else {
        for (std::size_t i = 0; i < ListaPozycji.size(); ++i) {
            TRekPozycjaMapy &p = ListaPozycji[i];
            const R &r = z[std::size_t(p.Zdarzenie)];
            const bool czuwanie = UkrytyCzuwania(r), luka = Luka(p.Zdarzenie);
            const bool tank = r.SP1() != 0;
            // Time is measured from the first event of the row, not from the latest. With 5
            // minutes, a row begun at 10:00:00 still takes an event at 10:05:00, and one at
            // 10:05:01 opens the next. Standby and gap records stand alone, as nothing joins a row
            // of kind 2 or 3. A refuelling opens a row that later events may join.
            bool nowy = czuwanie || luka || ListaWierszy.empty() || tank
                        || ListaWierszy.back().Rodzaj != 1
                        || Robocze::RoznicaSekund(true, r.Czas() - ListaWierszy.back().Czas) > m * 60;
            if (nowy) {
                TRekWierszMapy w;
                w.Rodzaj = czuwanie ? 2 : luka ? 3 : 1;
                w.Czas = r.Czas();
                w.PierwszeZdarzenie = std::int32_t(i);
                // In grouped rows SP1 alone sets a mark; SP2 is not looked at.
                w.ZnacznikPaliwa = tank ? 1 : 0;
                ListaWierszy.push_back(std::move(w));
            }
            ListaWierszy.back().Zdarzenia.push_back(p.Zdarzenie);
            p.Wiersz = std::int32_t(ListaWierszy.size() - 1);
            p.ZnacznikPaliwa = tank ? 1 : 0;
        }
    }
    // fuel of the rows
    std::vector<double> paliwa;
    for (TRekWierszMapy &w : ListaWierszy) {
        // Short rows skip PaliwoWiersza and the copying of readings it needs.
        if (w.Zdarzenia.size() <= 3) {
            // the plain mean: nothing to trim
            double suma = 0;
            for (std::int32_t e : w.Zdarzenia)
                suma += z[std::size_t(e)].PaliwoBDZ();
            w.Wartosci.Paliwo = w.Zdarzenia.empty() ? 0 : suma / double(w.Zdarzenia.size());
            continue;
        }
        paliwa.clear();
        for (std::int32_t e : w.Zdarzenia)
            paliwa.push_back(z[std::size_t(e)].PaliwoBDZ());
        w.Wartosci.Paliwo = MXGlowneMapa::PaliwoWiersza(paliwa);
    }
    // Smooths each unmarked row with up to three rows before it, weighted 10, 8, 6 and 4. A row of
    // 59 after one of 50 becomes (590 + 400) / 18 = 55. The loop writes in place, so the earlier
    // rows it uses have been smoothed already.
    if (m > 0 && Opcje.FiltrEkran) {
        for (std::size_t i = 0; i < ListaWierszy.size(); ++i) {
            if (ListaWierszy[i].ZnacznikPaliwa != 0)
                continue;
            double licznik = 10 * ListaWierszy[i].Wartosci.Paliwo, mianownik = 10;
            const double wagi[] = {8, 6, 4};
            for (std::size_t k = 1; k <= 3 && k <= i; ++k) {
                const TRekWierszMapy &p = ListaWierszy[i - k];
                // The search back ends at a marked row, so the level from before a refuelling does
                // not pull down the rows after it.
                if (p.ZnacznikPaliwa != 0)
                    break;
                licznik += wagi[k - 1] * p.Wartosci.Paliwo;
                mianownik += wagi[k - 1];
            }
            ListaWierszy[i].Wartosci.Paliwo = licznik / mianownik;
        }
    }
    // the values of the rows
    for (std::size_t i = 0; i < ListaWierszy.size(); ++i) {
        TRekWierszMapy &w = ListaWierszy[i];
        // Set aside because the whole value record is replaced below; the fuel is put back at the
        // end of the loop.
        const double paliwo = w.Wartosci.Paliwo;
        if (i == 0) {
            // No row comes before the first one, so it keeps default values and its fuel.
            w.Wartosci = TWartosciWiersza();
        } else if (m == 0) {
            const R &r = z[std::size_t(w.Zdarzenia.front())];
            w.Wartosci = wartosciZdarzenia(r);
        } else {
            TWartosciWiersza v;
            // The search for the lowest count starts from 20, so a grouped row never shows more
            // than 20 satellites.
            v.Satelity = 20;
            std::int64_t t1 = 0, t2 = 0;
            int ile = 0;
            // A grouped row describes the stretch that leads up to it, from the first event of the
            // previous row to its own first event, both included. With rows starting at positions
            // 0, 4 and 9, the third row covers the six positions 4 to 9.
            const int od = ListaWierszy[i - 1].PierwszeZdarzenie, doo = w.PierwszeZdarzenie;
            for (int k = od; k <= doo && k < int(ListaPozycji.size()); ++k) {
                const TWartosciWiersza e = wartosciZdarzenia(z[std::size_t(ListaPozycji[std::size_t(k)].Zdarzenie)]);
                v.Obroty = std::max(v.Obroty, e.Obroty);
                v.Predkosc = std::max(v.Predkosc, e.Predkosc);
                v.PredkoscTacho = std::max(v.PredkoscTacho, e.PredkoscTacho);
                v.Satelity = std::min(v.Satelity, e.Satelity);
                t1 += e.Temp1;
                t2 += e.Temp2;
                ++ile;
            }
            if (ile > 0) {
                v.Temp1 = std::int32_t(t1 / ile);
                v.Temp2 = std::int32_t(t2 / ile);
            }
            if (doo >= 0 && doo < int(ListaPozycji.size())) {
                // Voltage is not averaged: it comes from the row's first event, together with the
                // device version needed to read it.
                const R &r = z[std::size_t(ListaPozycji[std::size_t(doo)].Zdarzenie)];
                v.NapiecieBajt = r.NapiecieVM();
                v.KodUrzadzenia = r.WersjaUrz();
            }
            w.Wartosci = v;
        }
        w.Wartosci.Paliwo = paliwo;
    }
}

// One more than the number of rows and never less than 2: no rows and one row both give 2, two
// rows give 3.
int TOMXGlowneMapaDane::LiczbaWierszySiatki() const
{
    return ListaWierszy.size() < 2 ? 2 : int(ListaWierszy.size()) + 1;
}

// Gives the fuel curve of the chart. With the filter on, the row values pass through WygladzPaliwo
// as well, which looks ahead, in addition to the look back that BudujWiersze applies to grouped
// rows.
std::vector<double> TOMXGlowneMapaDane::PaliwoSerii() const
{
    std::vector<double> p;
    std::vector<bool> oznaczone;
    p.reserve(ListaWierszy.size());
    oznaczone.reserve(ListaWierszy.size());
    for (const TRekWierszMapy &w : ListaWierszy) {
        p.push_back(w.Wartosci.Paliwo);
        oznaczone.push_back(w.ZnacznikPaliwa != 0);
    }
    return Opcje.FiltrEkran ? MXGlowneMapa::WygladzPaliwo(p, oznaczone) : p;
}

// Gives the unscaled chart value of a slot from 1 to 8 and 0 for another slot. The row is not
// checked and must exist.
double TOMXGlowneMapaDane::WartoscSerii(int slot, std::size_t wiersz) const
{
    const TWartosciWiersza &v = ListaWierszy[wiersz].Wartosci;
    double x = 0;
    switch (slot) {
    case 1: x = v.Obroty; break;
    case 2: x = v.Predkosc; break;
    case 3: x = v.Paliwo; break;
    case 4: x = v.Temp1; break;
    case 5: x = v.PredkoscTacho; break;
    case 6: x = Robocze::NapiecieZBajtu(v.NapiecieBajt, v.KodUrzadzenia, false, true); break;
    case 7: x = v.Satelity; break;
    case 8: x = v.Temp2; break;
    default: break;
    }
    // Slots 4 and 8 are the temperatures, where a value below zero is a real reading; elsewhere it
    // is drawn as 0.
    if (x < 0 && slot != 4 && slot != 8)
        x = 0;
    return x;
}

// Lists the drivers of a row's events, each name once and in sorted order. Numbers of 0 or less
// mean no driver and are passed over. Two numbers with the same name give one entry.
QString TOMXGlowneMapaDane::KierowcyWiersza(std::size_t wiersz) const
{
    QStringList nazwy;
    for (std::int32_t e : ListaWierszy[wiersz].Zdarzenia) {
        const std::int32_t id = Czytnik.Zdarzenia[std::size_t(e)].IDD();
        if (id <= 0)
            continue;
        // The callback comes first, then the cache, and without either the number itself is shown.
        const QString n = nazwaKierowcy ? nazwaKierowcy(IdPojazdu, id)
                          : OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(IdPojazdu, id)
                                          : QString::number(id);
        if (!nazwy.contains(n))
            nazwy.push_back(n);
    }
    std::sort(nazwy.begin(), nazwy.end());
    return nazwy.join(u',');
}

// Makes another vehicle of the list current from the events kept there, without a new read. An
// index outside the list changes nothing.
void TOMXGlowneMapaDane::PrzelaczPojazd(std::size_t indeks)
{
    if (indeks >= WielePojazdow.size())
        return;
    WypelnianieList = true;
    zwolnijListy();
    // A current vehicle that is not in the list yet is added with its events, or switching away
    // would lose them.
    if (IdPojazdu > 0
        && std::none_of(WielePojazdow.begin(), WielePojazdow.end(),
                        [this](const TRekPojazdWielu &p) { return p.IdPojazdu == IdPojazdu; })) {
        TRekPojazdWielu p;
        p.IdPojazdu = IdPojazdu;
        p.Nazwa = NazwaPojazdu.left(40);
        p.Zdarzenia = Czytnik.Zdarzenia;
        WielePojazdow.push_back(std::move(p));
    }
    // The reference is taken after the addition above, because push_back may move the elements.
    // The index is still right, as the new entry went to the end.
    const TRekPojazdWielu &w = WielePojazdow[indeks];
    IdPojazdu = w.IdPojazdu;
    IdZapisanejTrasy = -1;
    OdswiezDanePojazdu();
    // Set after OdswiezDanePojazdu, which may have put the cache's name here; the name from the
    // list wins.
    NazwaPojazdu = w.Nazwa;
    // The events are copied because PrzygotujDane rewrites them in place, and the list has to keep
    // its own set for the next switch.
    Czytnik.Zdarzenia = w.Zdarzenia;
    PrzygotujDane();
}

// Walks forward until the distance begins to grow, which relies on positions in order of time. For
// 10:14 among 10:00, 10:10 and 10:20 it stops at the third and gives the second. A gap record has
// the time of the event before it and is preferred to that event. An empty list gives -1.
int TOMXGlowneMapaDane::PozycjaNajblizszaCzasu(TDateTime czas) const
{
    int best = -1;
    double odl = 99999;
    for (std::size_t i = 0; i < ListaPozycji.size(); ++i) {
        const double d = std::abs(Zdarzenie(ListaPozycji[i]).Czas() - czas);
        if (d > odl)
            break;
        // of equally near ones the later
        best = int(i);
        odl = d;
    }
    return best;
}

// Takes an index into the events, not a position or a row, and does not check it; Dlugosc does the
// same.
double TOMXGlowneMapaDane::Szerokosc(std::int32_t zdarzenie) const
{
    const R &r = Czytnik.Zdarzenia[std::size_t(zdarzenie)];
    return Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
}

double TOMXGlowneMapaDane::Dlugosc(std::int32_t zdarzenie) const
{
    const R &r = Czytnik.Zdarzenia[std::size_t(zdarzenie)];
    return Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
}

// Fills the parameter panel for one row of ListaWierszy. A row outside the list leaves the panel
// empty. The number of entries varies, since hidden parameters are left out and the inputs add one
// entry for each name.
void TOMXGlowneMapaDane::WypelnijParametry(int wiersz)
{
    ListaParametrow.clear();
    if (wiersz < 0 || wiersz >= int(ListaWierszy.size()))
        return;
    const TRekWierszMapy &w = ListaWierszy[std::size_t(wiersz)];
    const TWartosciWiersza &v = w.Wartosci;
    // The place in this list is the case number in the switch below, so the two must keep the same
    // order.
    const QStringList nazwy = MXGlowneMapa::NazwyParametrow();
    const TColor tlo = kolorRGB(255, 251, 240);
    const auto dodaj = [&](int rodzaj, QString nazwa, QString wartosc, QString jednostka, TColor k) {
        ListaParametrow.push_back({rodzaj, std::move(nazwa), std::move(wartosc), std::move(jednostka), k});
    };
    const auto &z = Czytnik.Zdarzenia;
    for (int k = 0; k < 12; ++k) {
        // Without a callback each parameter counts as shown.
        if (parametrWidoczny && !parametrWidoczny(k))
            continue;
        const QString n = nazwy[k];
        switch (k) {
        case 0: {
            QByteArray d, t;
            Robocze::DataICzasTekst(w.Czas, d, t);
            dodaj(k, n, QString::fromLatin1(d.mid(2) + ' ' + t), {}, tlo);
            break;
        }
        case 1: dodaj(k, n, QString::number(v.Predkosc), QStringLiteral("km/h"), tlo); break;
        case 2:
            // The odometer comes from the last event of the row. The division drops the remainder,
            // so 123999 shows as 123.
            if (!w.Zdarzenia.empty())
                dodaj(k, n, QString::number(z[std::size_t(w.Zdarzenia.back())].DS2() / 1000),
                      QStringLiteral("km"), tlo);
            break;
        case 3: dodaj(k, n, QString::number(std::lround(v.Paliwo)), QStringLiteral("L"), tlo); break;
        case 4: dodaj(k, n, QString::number(v.Obroty), QStringLiteral("rpm"), tlo); break;
        case 5: dodaj(k, n, QString::number(v.Temp1), QStringLiteral("C"), tlo); break;
        case 6: dodaj(k, n, QString::number(v.Temp2), QStringLiteral("C"), tlo); break;
        case 7: {
            // The voltage is rounded to whole tenths and then split, so 12.46 becomes 125 and
            // shows as 12.5. WartoscSerii does not return a negative voltage, so the remainder
            // cannot carry a minus sign.
            const double u = WartoscSerii(6, std::size_t(wiersz));
            const int dziesiate = int(std::lround(u * 10));
            dodaj(k, n, QStringLiteral("%1.%2").arg(dziesiate / 10).arg(dziesiate % 10),
                  QStringLiteral("V"), tlo);
            break;
        }
        case 8: dodaj(k, n, QString::number(v.Satelity), {}, tlo); break;
        case 9: dodaj(k, n, KierowcyWiersza(std::size_t(wiersz)), {}, tlo); break;
        case 10: {
            if (w.Zdarzenia.empty())
                break;
            // The place is that of the row's first event, while the odometer above uses the last.
            const std::int32_t e = w.Zdarzenia.front();
            QString ulica, nazwa;
            if (adresPozycji) {
                nazwa = adresPozycji(Dlugosc(e), Szerokosc(e), ulica);
            } else {
                const TRekAdresPozycji a = cacheGeoGlowny().AdresZWspolrzednych(Dlugosc(e), Szerokosc(e));
                // nothing known of the place: no lone separator in the panel
                if (!a.Kraj.isEmpty() || !a.Miasto.isEmpty())
                    nazwa = a.Kraj + QStringLiteral("; ") + a.Miasto;
                ulica = a.Ulica;
            }
            // This entry has no fixed caption: the place stands in the name column, cut to 130
            // characters, and the street in the value column.
            dodaj(k, nazwa.left(130), ulica, {}, kolorRGB(246, 231, 196));
            break;
        }
        case 11: {
            QStringList wejscia;
            for (std::int32_t e : w.Zdarzenia) {
                const R &r = z[std::size_t(e)];
                // Gap records have no state block, since PrzygotujDane removes it from the copy.
                if (!r.BlokStanow)
                    continue;
                for (int i = 1; i <= 16; ++i) {
                    const TWpisStanuBDZ s = PomoceEV::CzytajWpisStanu(*r.BlokStanow, i);
                    // An entry of kind 0 ends the list, so the places after it are not read.
                    if (s.Rodzaj == 0)
                        break;
                    const QString nazwa = velmo::fromCp1250(s.Nazwa);
                    if (!wejscia.contains(nazwa))
                        wejscia.push_back(nazwa);
                }
            }
            std::sort(wejscia.begin(), wejscia.end());
            for (const QString &we : wejscia)
                dodaj(k, we, {}, {}, kolorRGB(254, 254, 242));
            break;
        }
        default: break;
        }
    }
}

// --- chart slots: scale exponents, fuel point colours, reference lines ------------------------------

double TOMXGlowneMapaDane::CzynnikSerii(int slot) const
{
    // Slots count from 1 and the array from 0. An exponent of 2 gives a factor of 100, and -1
    // gives 0.1.
    return std::pow(10.0, WykladnikiSerii[std::size_t(slot - 1)]);
}

QString TOMXGlowneMapaDane::EtykietaSlotu(int slot) const
{
    // The titles are in slot order and have to match the cases of WartoscSerii.
    static const char *const tytuly[8] = {"Obroty silnika", "Prędkość auta", "Poziom paliwa",
                                          "Temperatura 1",  "Tacho",         "Napięcie",
                                          "Ilość satelit",  "Temperatura 2"};
    return MXGlowneMapa::EtykietaSlotu(Robocze::TekstUI(QString::fromUtf8(tytuly[slot - 1])),
                                       WykladnikiSerii[std::size_t(slot - 1)]);
}

// Changes the stored exponent by a step and returns the new label. The exponent stops at -5 and 5,
// so further steps leave the label as it is.
QString TOMXGlowneMapaDane::ZmienWykladnik(int slot, int krok)
{
    std::int32_t &w = WykladnikiSerii[std::size_t(slot - 1)];
    w = std::clamp(w + krok, -5, 5);
    return EtykietaSlotu(slot);
}

// Shades the fuel colour by what the vehicle was doing. With fewer than 15 percent of the row's
// events having state bit 0 set it is scaled by 50, and otherwise by 70 when the speed is below 2.
// One event of seven makes 14 percent, one of six makes 16. A row outside the list gets the plain
// colour.
TColor TOMXGlowneMapaDane::KolorPunktuPaliwa(std::size_t wiersz) const
{
    const TColor kolor = KoloryTelemetrii.Kolory[2];
    if (wiersz >= ListaWierszy.size())
        return kolor;
    const TRekWierszMapy &w = ListaWierszy[wiersz];
    int zaplon = 0;
    for (std::int32_t e : w.Zdarzenia)
        if (PomoceEV::StanZdarzeniaBit0(Czytnik.Zdarzenia[std::size_t(e)]))
            ++zaplon;
    const int procent = w.Zdarzenia.empty() ? 0 : int(std::int64_t(zaplon) * 100 / std::int64_t(w.Zdarzenia.size()));
    if (procent < 15)
        return Robocze::SkalujKolor(kolor, 50);
    if (w.Wartosci.Predkosc < 2)
        return Robocze::SkalujKolor(kolor, 70);
    return kolor;
}

std::vector<std::pair<double, TColor>> TOMXGlowneMapaDane::LinieOdniesienia(int strona) const
{
    const TColor niebieski = velmo::kolorRGB(0, 0, 255), zielony = velmo::kolorRGB(0, 128, 0),
                 czerwony = velmo::kolorRGB(255, 0, 0);
    std::vector<std::pair<double, TColor>> linie;
    switch (strona) {
    case 1: // ch1: the engine speed's three values, else the voltage's
        // The voltage line gives way to the engine speed lines, and appears when that button is
        // off or its values have not been set.
        if (PrzyciskiC[0] && OdniesienieObrotowUstawione) {
            linie.emplace_back(OdniesienieObrotow[0], niebieski);
            linie.emplace_back(OdniesienieObrotow[1], zielony);
            linie.emplace_back(OdniesienieObrotow[2], czerwony);
        } else if (PrzyciskiC[5]) {
            linie.emplace_back(OdniesienieNapiecia, niebieski);
        }
        break;
    case 2: // ch2: the speed's
        if (PrzyciskiC[1])
            linie.emplace_back(OdniesieniePredkosci, czerwony);
        break;
    case 0: // the fuel chart: temperature 1's two
        if (PrzyciskiC[3]) {
            linie.emplace_back(OdniesienieTemperatury[0], niebieski);
            linie.emplace_back(OdniesienieTemperatury[1], czerwony);
        }
        break;
    default:
        break;
    }
    return linie;
}

namespace MXGlowneMapa {

// Writes the exponent out as a factor: 2 adds " x100", -2 adds " /100" and 0 adds " x1".
QString EtykietaSlotu(const QString &tytul, int wykladnik)
{
    if (wykladnik > 0)
        return tytul + QStringLiteral(" x1") + QString(wykladnik, u'0');
    if (wykladnik < 0)
        return tytul + QStringLiteral(" /1") + QString(-wykladnik, u'0');
    return tytul + QStringLiteral(" x1");
}

// Pixels count downwards, so the offset is taken from the bottom edge. With the plot from 10 to
// 110 and the axis from 0 to 50, the value 25 lies at 60. An axis without a span gives -100.
int YLiniiOdniesienia(double v, double min, double max, int gora, int dol)
{
    if (max - min == 0)
        return -100;
    return dol - int(std::lround((v - min) * (dol - gora) / (max - min)));
}

// The reverse of YLiniiOdniesienia: pixel 60 of that plot gives 25 again. A plot without height
// gives 0.
double WartoscWPikselu(int y, double min, double max, int gora, int dol)
{
    if (dol - gora == 0)
        return 0;
    return min + double(dol - y) * (max - min) / double(dol - gora);
}

// Derives the scroll bar from the visible axis: 101 rows shown from 20 to 50 give a maximum of
// 100, position 20 and page 30. The maximum is held at 0 or more, which keeps the limits of the
// clamp in order when there are no rows.
TPasekWykresow SynchronizujPasek(int wiersze, double min, double max)
{
    TPasekWykresow p;
    p.maks = std::max(0, wiersze - 1);
    p.pozycja = std::clamp(int(std::lround(min)), 0, p.maks);
    p.strona = std::max(0, int(std::lround(max - min)));
    return p;
}

// Moves the axis to show a row, keeping its rounded width. A row strictly inside leaves the axis
// alone; otherwise it is centred, so 0 to 100 becomes 100 to 200 for row 150. A row on the edge
// also moves it, and the result may start below 0.
std::pair<double, double> ZakresDoWiersza(int wiersz, double min, double max)
{
    const long a = std::lround(min), b = std::lround(max);
    if (wiersz > a && wiersz < b)
        return {min, max};
    const long w = b - a;
    const long od = wiersz - w / 2;
    return {double(od), double(od + w)};
}

std::pair<double, double> ZakresPaska(int pozycja, double min, double max)
{
    // a position past the maximum widens the axis to it first
    if (pozycja > max)
        max = pozycja + 1;
    // Position 20 on an axis from 0 to 30 gives 20 to 50. Position 40 first stretches that axis to
    // 41 and then gives 40 to 81, so the visible span grows as well.
    const double w = max - min;
    return {double(pozycja), double(pozycja) + w};
}

} // namespace MXGlowneMapa
