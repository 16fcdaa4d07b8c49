/*
 * Sorts a route summary into five length classes and turns it into three pies, a picture of class
 * rows for each pie, and two boxes of totals. StatystykaTras works out slices, texts and values
 * without painting; WypelnijBlokTras stores them in the block and paints them, placing each value
 * on the group's list for the same pie and class. RysujStatystykiTras joins the steps, with
 * UtworzBlokTras first because it makes the images that the painting needs. Class numbers run from
 * 1 in the functions and from 0 in the arrays, hence the shifts by one.
 */
#include "ecodriving/eco/StatystykiTrasEco.h"

#include "core/DateTime.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TColor.h"
#include "ecodriving/eco/AnalizaPojazduEco.h"
#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/eco/TabeleParametrowEco.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace StatystykiTrasEco {

namespace {

// The limits of the length classes in km: class k runs from kGraniceTras[k - 2] to
// kGraniceTras[k - 1].
constexpr std::array<int, 4> kGraniceTras{2, 10, 50, 100};

// Indexed by class through KolorKlasy, so a bar keeps its class colour; the pies take their
// colours from the next table by slice position instead.
const std::array<QColor, kKlasy> kKoloryKlasTras{QColor(255, 178, 15), QColor(12, 12, 212),
                                                 QColor(11, 211, 11), QColor(255, 255, 77),
                                                 QColor(80, 255, 255)};

// The pies' own colours, given to their slices in turn.
const std::array<QColor, kKlasy> kKoloryWycinkowTras{QColor(230, 57, 45), QColor(46, 160, 67),
                                                     QColor(244, 196, 32), QColor(41, 98, 203),
                                                     QColor(146, 76, 178)};

// In pie order. The first is only a starting title: WypelnijBlokTras replaces it with one that
// carries the number of routes.
const std::array<const char *, 3> kTytulyTras{"Ilość tras", "Śr. długość tras", "Śr. prędkość"};

// A text with its top-left corner at (x, y), drawn smaller when it is wider than its column, so
// that it never runs into the next.
void tekstKolumnyTras(QPainter &p, int x, int y, int szerokosc, const QString &t)
{
    const QFont czcionka = p.font();
    const int w = QFontMetrics(czcionka, p.device()).horizontalAdvance(t);
    // A font sized in points reports a pixel size of -1 and could not be scaled here, so it is
    // left as it is. With 16 pixels, a text 120 wide and a column of 78, the size becomes 16 * 78
    // / 120 = 10; it does not go below 7.
    if (w > szerokosc && czcionka.pixelSize() > 0) {
        QFont mniejsza = czcionka;
        mniejsza.setPixelSize(std::max(7, czcionka.pixelSize() * szerokosc / w));
        p.setFont(mniejsza);
    }
    AnalizaPojazduEco::TekstOdGory(p, x, y, t);
    // The caller draws the next column with the same painter, so the shrunken font must not stay
    // on it.
    p.setFont(czcionka);
}

// The two open-ended classes are caught first, also for numbers outside 1 .. 5, which keeps the
// two indices below inside the table. Class 3 reads entries 1 and 2 and gives "10 - 50km".
QString zakresKlasy(int klasa)
{
    if (klasa <= 1)
        return QLatin1Char('<') + QString::number(kGraniceTras[0]) + QStringLiteral("km");
    if (klasa >= kKlasy)
        return QLatin1Char('>') + QString::number(kGraniceTras[3]) + QStringLiteral("km");
    return QString::number(kGraniceTras[std::size_t(klasa - 2)]) + QStringLiteral(" - ")
           + QString::number(kGraniceTras[std::size_t(klasa - 1)]) + QStringLiteral("km");
}

// Counts the digits before the decimal point: 123.5 has a logarithm of about 2.09, so 2 + 1 = 3.
// Values below 1, zero included, count as one digit, which also keeps log10 away from 0.
int cyfryCalosci(double x)
{
    const double a = std::fabs(x);
    return a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t zaokraglijTrase(double x)
{
    return velmo::roundHalfEvenToInt(x);
}

// The figures of one class of a route summary.
struct TKlasaTrasy
{
    std::int32_t Liczba = 0;
    // Metres and seconds, as the divisions in StatystykaTras show; they are doubles so that the
    // averages keep their fraction.
    double Dystans = 0, Czas = 0;
};

// The flag only changes the fill: light grey for a label, white for a value.
void komorkaTras(QPainter &p, int x, int y, int szerokosc, const QString &tekst, bool etykieta)
{
    TabeleEco::RysujKomorke(p, x, y, szerokosc, tekst, Qt::black,
                            etykieta ? QColor(240, 240, 240) : QColor(Qt::white), Qt::black);
}

QString procentTras(double x)
{
    return QString::number(zaokraglijTrase(x)) + QLatin1Char('%');
}

} // namespace

QString EtykietaKlasy(int klasa)
{
    return zakresKlasy(klasa);
}

QString EtykietaKlasyPredkosci(int klasa)
{
    return QStringLiteral("  (") + zakresKlasy(klasa) + QLatin1Char(')');
}

QColor KolorKlasy(int klasa)
{
    // Numbers outside 1 .. kKlasy take the colour of the nearest end class rather than read past
    // the table.
    return kKoloryKlasTras[std::size_t(std::clamp(klasa, 1, kKlasy) - 1)];
}

QString LiczbaZnaczaca(double x, int cyfry, int miejsca)
{
    // 12.3456 with four digits and at most two decimals has two whole digits, so two decimals
    // remain and the text is "12.35". For 12345 the difference is -1 and the clamp makes it 0.
    int dziesietne = std::clamp(cyfry - cyfryCalosci(x), 0, miejsca);
    const double skala = std::pow(10.0, dziesietne);
    double y = velmo::roundHalfEven(x * skala) / skala;
    // a carry into a new whole digit (99.996 to 100.00) leaves one decimal less
    const int po = std::clamp(cyfry - cyfryCalosci(y), 0, miejsca);
    if (po < dziesietne) {
        // Three digits for 99.96 start with one decimal and round to 100.0; that now has three
        // whole digits, so no decimal is left and the text is "100".
        dziesietne = po;
        const double s2 = std::pow(10.0, dziesietne);
        y = velmo::roundHalfEven(x * s2) / s2;
    }
    return QString::number(y, 'f', dziesietne);
}

int PrzesuniecieStrzalki(const std::vector<std::int32_t> &lista, std::int32_t wartosc)
{
    if (lista.empty())
        return 0;
    // The binary search needs the list in ascending order. For {10, 20, 30, 40} and 25 it stops at
    // index 2, and the offset is 3 * 100 / 4 = 75. Among equal entries the first one decides.
    const auto it = std::lower_bound(lista.begin(), lista.end(), wartosc);
    const std::size_t i = it == lista.end() ? lista.size() - 1 : std::size_t(it - lista.begin());
    return int((i + 1) * 100 / lista.size());
}

TStatystykaTrasEco StatystykaTras(const TRekEV_PodsumowanieOgolne &s)
{
    // The classes are read in a pass of their own because each share below needs the total n
    // first.
    std::array<TKlasaTrasy, kKlasy> k;
    std::int32_t n = 0;
    for (int i = 1; i <= kKlasy; ++i) {
        const TKlasaJazd kj = s.KlasaJazd(i);
        k[std::size_t(i - 1)] = {kj.Liczba, double(kj.Dystans), double(kj.Czas)};
        n += kj.Liczba;
    }
    TStatystykaTrasEco w;
    w.TytulIlosci = QStringLiteral("Ilość tras: ") + QString::number(n);
    for (int i = 1; i <= kKlasy; ++i) {
        const std::size_t j = std::size_t(i - 1);
        const TKlasaTrasy &c = k[j];
        // the number of routes and their share: every class has a slice, empty ones of 0
        const std::int32_t p = n != 0 ? c.Liczba * 100 / n : 0;
        const QString ilosc = QString::number(c.Liczba) + QStringLiteral(" (") + QString::number(p)
                              + QStringLiteral("%)");
        // The first number is the class index, kept even where other pies leave classes out.
        w.Wycinki[0].push_back({double(j), double(c.Liczba), ilosc, {}, nullptr});
        // The share is cut to a whole percent, so 1 route of 3 gives 33 and the five shares may
        // add up to less than 100. The same number places the arrow on the list of shares.
        w.Wiersze[0][j] = {ilosc, p};
        // the average length of a route, for classes with routes
        if (c.Liczba > 0) {
            const double km = c.Dystans / (double(c.Liczba) * 1000);
            w.Wycinki[1].push_back({double(j), km, EtykietaKlasy(i), {}, nullptr});
            // The text is in kilometres but the placed value is in whole metres: 3 routes over
            // 37000 m give "12.33km" and 12333. The list it is compared with has to use metres
            // too. A class without routes keeps an empty text and the value 0.
            w.Wiersze[1][j] = {LiczbaZnaczaca(km, 4, 2) + QStringLiteral("km"),
                               zaokraglijTrase(c.Dystans / c.Liczba)};
        }
        // the average speed, for classes with driving seconds
        if (c.Czas >= 1) {
            // Metres per second times 3.6 is km/h: 100000 m in 5000 s is 20 m/s, so 72, written
            // "72.0km/h". Requiring at least one second also rules out a division by zero.
            const double v = c.Dystans / c.Czas * 3.6;
            w.Wycinki[2].push_back({double(j), v, EtykietaKlasyPredkosci(i), {}, nullptr});
            w.Wiersze[2][j] = {LiczbaZnaczaca(v, 3, 2) + QStringLiteral("km/h"),
                               zaokraglijTrase(v)};
        }
    }
    // Colours go by position within the pie, not by class: when class 1 has no routes, class 2
    // opens the pie of lengths and takes the first colour.
    for (TSeriaEco &wycinki : w.Wycinki)
        for (std::size_t i = 0; i < wycinki.size(); ++i)
            wycinki[i].Kolor = kKoloryWycinkowTras[i % kKoloryWycinkowTras.size()];
    return w;
}

void UtworzBlokTras(TBlokTrasEco &blok, int &nastepnaPozycja)
{
    // A second call changes nothing, so the page position is not advanced twice for one block.
    if (blok.Utworzony)
        return;
    blok.Utworzony = true;
    blok.Gora = nastepnaPozycja;
    for (std::size_t i = 0; i < 3; ++i) {
        TWykresEco &w = blok.Wykresy[i];
        w.Tytul = QString::fromUtf8(kTytulyTras[i]);
        w.Rodzaje = {TRodzajSeriiEco::Kolowy};
        // One empty series, so that there is a Serie[0] to fill later.
        w.Serie.assign(1, {});
        ++w.Wersja;
        blok.Obrazy[i] = QImage(TBlokTrasEco::kSzerokoscObrazu, TBlokTrasEco::kWysokoscObrazu,
                                QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels until it is filled.
        blok.Obrazy[i].fill(kKremowy);
    }
    for (QImage &im : blok.Informacje) {
        im = QImage(TBlokTrasEco::kSzerokoscInformacji, TBlokTrasEco::kWysokoscInformacji,
                    QImage::Format_RGB32);
        im.fill(Qt::white);
    }
    // Moved only after Gora took the old value, so whatever comes next on the page starts below
    // this block.
    nastepnaPozycja += 400;
}

void RysujWierszKlasy(QPainter &p, int y, const std::vector<std::int32_t> &lista,
                      const QColor &kolor, std::int32_t wartosc, const QString &tekst,
                      const QString &etykieta)
{
    // The painter's window stands for the whole picture, so the frame follows the picture's size.
    // It is drawn again with each row, in the same place.
    const QRect obraz = p.window();
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; without the -1
    // the right and bottom edges would fall outside the picture.
    p.drawRect(obraz.adjusted(0, 0, -1, -1));
    p.setFont(AnalizaPojazduEco::CzcionkaStrony(12));
    // the label up to the value text, the value text up to the bar
    tekstKolumnyTras(p, 5, y + 2, 78, etykieta);
    tekstKolumnyTras(p, 85, y + 2, 83, tekst);
    // the bar from (170, y + 3) to (270, y + 17): the pixels 170 .. 269 and y + 3 .. y + 16, its
    // edge included
    const QRect pasek(QPoint(170, y + 3), QPoint(269, y + 16));
    // SkalujKolor is given a TColor, so the QColor is converted once for both ends of the shading.
    const velmo::TColor k = velmo::fromQColor(kolor);
    PomoceVL::RysujGradient(p, pasek, Robocze::SkalujKolor(k, 70), Robocze::SkalujKolor(k, 110),
                            PomoceVL::GradientOdLewej);
    // Pen and brush are set again so that the edge does not depend on what the gradient left in
    // the painter; a filled brush here would cover the shading.
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(pasek.adjusted(0, 0, -1, -1));
    const QImage &strzalka = ObrazyEco::ImStrzalkaD();
    // An offset of 75 puts the arrow's centre at x = 245. The centre lies on the row top, three
    // pixels above the bar, and the arrow is drawn last so that it stays on top.
    const QPoint srodek(170 + PrzesuniecieStrzalki(lista, wartosc), y);
    p.drawImage(srodek - QPoint(strzalka.width() / 2, strzalka.height() / 2), strzalka);
}

void RysujWierszKlasy(QImage &obraz, int y, const std::vector<std::int32_t> &lista,
                      const QColor &kolor, std::int32_t wartosc, const QString &tekst,
                      const QString &etykieta)
{
    // A painter cannot be opened on a null image.
    if (obraz.isNull())
        return;
    QPainter p(&obraz);
    RysujWierszKlasy(p, y, lista, kolor, wartosc, tekst, etykieta);
}

void RysujInformacjeTras(QPainter &pierwsza, QPainter &druga, const TRekEV_PodsumowanieOgolne &s,
                         std::int32_t udzialDrogowy)
{
    // Added up in the same way as in StatystykaTras, so this total agrees with the title of the
    // first pie.
    std::int32_t n = 0;
    for (int i = 1; i <= kKlasy; ++i)
        n += s.KlasaJazd(i).Liczba;
    const std::int32_t dlugie = s.DlugieJazdyLiczba();
    // The average is in whole seconds: 3 long routes of 30000 s together give 10000 s. Without
    // long routes there is nothing to divide by and the cell shows "0".
    const QString sredniCzas = dlugie > 0
                                       ? QString::fromLatin1(Robocze::SekundyNaDHMS(
                                                 std::int64_t(s.DlugieJazdyCzas()) / dlugie))
                                       : QStringLiteral("0");
    // The order follows the profile numbers 1, 2, 3; the clamp below keeps the index inside these
    // three names.
    const char *profile[] = {"Miejski", "Drogowy", "Mieszany"};
    const int profil = std::clamp(TOEV_EcoDriv3_OpcjeLogika::ProfilDlaUdzialu(udzialDrogowy), 1, 3);
    const std::pair<const char *, QString> pierwszaTresc[] = {
            {"Ilość tras wszystkich", QString::number(n)},
            {"Ilość tras >2h", QString::number(dlugie)},
            {"Średni czas tras >2h", sredniCzas},
            {"Maksymalna długość trasy",
             QString::number(s.NajdluzszaJazdaDystans() / 1000) + QStringLiteral("km")},
            {"Maksymalny czas trasy",
             QString::fromLatin1(Robocze::SekundyNaDHMS(s.NajdluzszaJazdaCzas()))},
            {"Średnia prędkość", QString::number(s.SredniaPredkosc()) + QStringLiteral("km/h")},
            {"Profil", QString::fromUtf8(profile[profil - 1])},
    };
    pierwsza.setFont(AnalizaPojazduEco::CzcionkaStrony(10));
    int y = 1;
    for (const auto &[etykieta, wartosc] : pierwszaTresc) {
        komorkaTras(pierwsza, 1, y, 200, QString::fromUtf8(etykieta), true);
        // The label cell covers 1 .. 200, so the value cell, starting at 199 and drawn second,
        // paints over the label's right edge and leaves one line between them.
        komorkaTras(pierwsza, 199, y, 100, wartosc, false);
        y += 19;
    }

    // the weights as the blend takes them: their sum is not 100
    const std::array<double, 3> wagi = TOEV_EcoDriv3_OpcjeLogika::WagiProfili(udzialDrogowy);
    // The weights are stored as city, road, mixed but listed as city, mixed, road, hence the
    // indices 0, 2, 1.
    const std::pair<const char *, QString> drugaTresc[] = {
            {"Procent jazdy drogowej", QString::number(udzialDrogowy) + QLatin1Char('%')},
            {"Miejski", procentTras(wagi[0])},
            {"Mieszany", procentTras(wagi[2])},
            {"Drogowy", procentTras(wagi[1])},
    };
    druga.setFont(AnalizaPojazduEco::CzcionkaStrony(10));
    y = 1;
    for (const auto &[etykieta, wartosc] : drugaTresc) {
        komorkaTras(druga, 1, y, 150, QString::fromUtf8(etykieta), true);
        komorkaTras(druga, 150, y, 50, wartosc, false);
        y += 19;
    }
}

void RysujInformacjeTras(TBlokTrasEco &blok, const TRekEV_PodsumowanieOgolne &s,
                         std::int32_t udzialDrogowy)
{
    // Both boxes are needed, since the overload with painters draws into the two together.
    if (blok.Informacje[0].isNull() || blok.Informacje[1].isNull())
        return;
    // The cells cover only part of a box, so the rest has to be wiped first.
    for (QImage &im : blok.Informacje)
        im.fill(Qt::white);
    QPainter p1(&blok.Informacje[0]);
    QPainter p2(&blok.Informacje[1]);
    RysujInformacjeTras(p1, p2, s, udzialDrogowy);
}

void WypelnijBlokTras(TBlokTrasEco &blok, const TRekEV_PodsumowanieOgolne &s,
                      const TKlasyTrasEco &klasy, std::int32_t udzialDrogowy)
{
    const TStatystykaTrasEco st = StatystykaTras(s);
    // The order must match the pies: shares, lengths, speeds. Swapping two entries would place
    // values on a list of another unit.
    const std::array<const std::array<std::vector<std::int32_t>, kKlasy> *, 3> listy{
            &klasy.Udzial, &klasy.Dlugosc, &klasy.Predkosc};
    for (std::size_t w = 0; w < 3; ++w) {
        TWykresEco &wykres = blok.Wykresy[w];
        wykres.Wyczysc();
        // Guards the write to Serie[0] below when the chart holds no series.
        if (wykres.Serie.empty())
            wykres.Serie.resize(1);
        wykres.Serie[0] = st.Wycinki[w];
        if (w == 0)
            wykres.Tytul = st.TytulIlosci;
        QImage &obraz = blok.Obrazy[w];
        // Only the picture is skipped; its pie has been filled by now.
        if (obraz.isNull())
            continue;
        obraz.fill(Qt::white);
        QPainter p(&obraz);
        for (std::size_t k = 0; k < std::size_t(kKlasy); ++k) {
            // k counts from 0, while the colour and the label take the class number, hence k + 1.
            const TKlasaWykresuEco &r = st.Wiersze[w][k];
            RysujWierszKlasy(p, kGoraWiersza[k], (*listy[w])[k], KolorKlasy(int(k) + 1),
                             r.Wartosc, r.Tekst, EtykietaKlasy(int(k) + 1));
        }
    }
    RysujInformacjeTras(blok, s, udzialDrogowy);
}

void RysujStatystykiTras(TRaportEcoDriving3Dane &dane, const TRekWybPojazd &wiersz)
{
    // Has to precede the filling: on the first call it makes the images that are painted below, on
    // later calls it returns at once.
    UtworzBlokTras(dane.BlokTras, dane.NastepnaPozycja);
    const TRekEV_PodsumowanieOgolne s
            = TRaportEcoDriving3Dane::PodsumowanieWiersza(wiersz, wiersz.Kierowca);
    WypelnijBlokTras(dane.BlokTras, s, dane.Klasy, wiersz.UdzialDrogowy);
}

void WyczyscBlokTras(TBlokTrasEco &blok)
{
    // A block that was not made yet stays that way, and no room is taken on the page.
    if (!blok.Utworzony)
        return;
    for (TWykresEco &w : blok.Wykresy)
        w.Wyczysc();
    for (QImage &im : blok.Informacje)
        if (!im.isNull())
            im.fill(Qt::white);
}

} // namespace StatystykiTrasEco
