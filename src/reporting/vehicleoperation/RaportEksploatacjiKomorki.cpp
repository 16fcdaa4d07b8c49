// The texts and colours of the one-vehicle operation report: the row table, the two tables of the
// "Ogólne" page, the ";"-separated export and the rows for the text printer.
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczePliki.h"
#include "maps/CacheGeo.h"
#include "platform/UiServices.h"
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/GridExport.h"

namespace {

using W = TRekWierszEksploatacji;
using velmo::kolorRGB;

constexpr velmo::TColor kTloNaglowka = kolorRGB(199, 0, 66);
constexpr velmo::TColor kTloEtykiety = kolorRGB(231, 231, 255);
constexpr velmo::TColor kTloWartosci = kolorRGB(255, 251, 240);
constexpr velmo::TColor kSzary = kolorRGB(161, 161, 185);
constexpr velmo::TColor kPaliwoOdcinka = kolorRGB(120, 120, 255);
constexpr velmo::TColor kTloBrakZasilania = kolorRGB(252, 190, 68);
constexpr velmo::TColor kTloPrzekroczenia = kolorRGB(252, 205, 78);

// the summary text shown in each row of the general table; 0 marks a separator
constexpr std::array<int, 31> kTekstWiersza
        = {0, 1,  5,  0,  6,  7,  23, 24, 25, 0, 10, 12, 8, 9, 13, 26,
           0, 15, 16, 19, 21, 17, 18, 20, 22, 0, 27, 4,  2, 3, 14};

QString czas(const TRekZdarzenieStare *z)
{
    return z ? QString::fromLatin1(Robocze::DataCzasTekstKrotki(z->Czas())) : QString();
}
QString sekundy(std::int64_t s)
{
    return QString::fromLatin1(Robocze::SekundyNaDHMS(s));
}
// litres in the general format with 4 significant digits; below 0.001 written "0"
QString litry(double v)
{
    // The test also catches negative values, so callers that want a blank for a negative amount
    // must check the sign first. With 4 significant digits 45.678 becomes "45.68" and 50.0 becomes
    // "50".
    return v < 0.001 ? QStringLiteral("0") : QString::number(v, 'g', 4);
}
// A negative number stands for "no value": the cell stays empty and the suffix is dropped too,
// while 0 is shown as a real result.
QString nieujemna(std::int32_t v, const QString &dopisek = {})
{
    return v >= 0 ? QString::number(v) + dopisek : QString();
}
// The bare numbers in the callers' lists are values of Rodzaj, which other places compare with
// named kinds, so renumbering the kinds means revising every such list.
bool jeden(std::int32_t rodzaj, std::initializer_list<int> rodzaje)
{
    return std::find(rodzaje.begin(), rodzaje.end(), rodzaj) != rodzaje.end();
}
// A ";"-separated field: quoted (quotes doubled) only when it holds the separator, a quote or a
// line end, so that driver names joined by "; " keep their line's fields in place; every other
// field goes out as it is.
QByteArray pole(const QString &tekst)
{
    if (tekst.contains(u';') || tekst.contains(u'"') || tekst.contains(u'\n')
        || tekst.contains(u'\r'))
        return velmo::grid::csvField(tekst, ';');
    return velmo::toCp1250(tekst);
}
void linia(QByteArray &out, const QStringList &pola)
{
    // The separator goes before every field but the first, so empty fields keep their place: {"a",
    // "", "c"} gives a;;c and a CR LF.
    for (qsizetype i = 0; i < pola.size(); ++i) {
        if (i > 0)
            out.append(';');
        out.append(pole(pola[i]));
    }
    out.append("\r\n");
}

} // namespace

// Columns 1 to 24 have a text key of their own; from 25 to 72 the title is a group text followed
// by a line state name or a line number. The key numbers do not follow the column order: columns
// 25 to 40 use kol30, columns 41 to 44 use kol25.
QString TRaportEksploatacji::NazwaKolumny(int k) const
{
    const auto nazwa = [this](const char *klucz) {
        return Tekst(klucz, klucz);
    };
    // n counts from 1, the arrays from 0: column 27 arrives as 27 - 24 = 3 and reads NazwyWl[2].
    // The lambda below does the same for the OFF names.
    const auto wl = [this](int n) {
        return NazwyWl[std::size_t(n - 1)];
    };
    const auto wyl = [this](int n) {
        return NazwyWyl[std::size_t(n - 1)];
    };
    if (k >= 1 && k <= 24)
        return Tekst(QByteArray("kol" + QByteArray::number(k)).constData(),
                     QByteArray("kol" + QByteArray::number(k)).constData());
    if (k >= 25 && k <= 32)
        return nazwa("kol30") + wl(k - 24);
    // Shares the group text kol30 with the block above, so only the state name tells the two
    // titles apart. If both names are equal, so are the titles, and the options form matches
    // columns by title.
    if (k >= 33 && k <= 40)
        return nazwa("kol30") + wyl(k - 32);
    if (k >= 41 && k <= 44)
        return nazwa("kol25") + QString::number(k - 40);
    if (k >= 45 && k <= 48)
        return nazwa("kol26") + QString::number(k - 44);
    if (k >= 49 && k <= 56)
        return nazwa("kol27") + wl(k - 48);
    if (k >= 57 && k <= 64)
        return nazwa("kol27") + wyl(k - 56);
    if (k >= 65 && k <= 68)
        return nazwa("kol28") + QString::number(k - 64);
    if (k >= 69 && k <= 72)
        return nazwa("kol29") + QString::number(k - 68);
    return QStringLiteral("???") + QString::number(k);
}

// Cuts at the first two spaces, so a header never needs more than three lines and the last one
// takes all remaining words: "Czas pracy silnika razem" gives "Czas", "pracy" and "silnika razem".
QStringList TRaportEksploatacji::LinieNaglowka(const QString &tytul)
{
    const qsizetype a = tytul.indexOf(u' ');
    if (a < 0)
        return {tytul};
    const qsizetype b = tytul.indexOf(u' ', a + 1);
    if (b < 0)
        return {tytul.left(a), tytul.mid(a + 1)};
    return {tytul.left(a), tytul.mid(a + 1, b - a - 1), tytul.mid(b + 1)};
}

// The grid, the detailed export and the detailed printout all take their columns from here, so
// they agree on the choice and the ascending order. The result is never empty: column 1 stands in
// when everything is hidden.
std::vector<int> TRaportEksploatacji::KolumnyWidoczne() const
{
    std::vector<int> k;
    for (int n = 1; n <= TRekParametryAnalizy::kKolumny; ++n)
        if (Parametry.KolumnaWidoczna(n))
            k.push_back(n);
    if (k.empty())
        k.push_back(1);
    return k;
}

// The switch handles columns 1 to 24, the ranges after it 25 to 72. An empty text means that the
// column does not apply to this kind of row or has no value.
QString TRaportEksploatacji::TekstKomorki(const W &w, int k) const
{
    const std::int32_t r = w.Rodzaj;
    switch (k) {
    case 1:
        return Tekst(QByteArray("typw" + QByteArray::number(r)).constData(),
                     QByteArray("typw" + QByteArray::number(r)).constData());
    case 2: {
        QString t;
        // The limit comes from the parameters, not from the speed reached: with a limit of 90 and
        // BrakiZasilania at 2 the cell reads "V>90km/h Brak zasil:2". The second part brings its
        // own leading space.
        if (w.PrzekroczenieV >= 1)
            t = QStringLiteral("V>") + QString::number(Parametry.LimitPredkosci)
                + QStringLiteral("km/h");
        if (w.BrakiZasilania >= 1)
            t += QStringLiteral(" Brak zasil:") + QString::number(w.BrakiZasilania);
        return t;
    }
    case 3:
        // Refuellings and losses are placed in time by their end event, so columns 3 and 4 show
        // the same moment for them.
        if (r == Tankowanie || r == Ubytek)
            return czas(w.ZdarzenieKoniec);
        return czas(w.ZdarzenieStart ? w.ZdarzenieStart : w.ZdarzenieKoniec);
    case 4:
        return czas(w.ZdarzenieKoniec);
    case 5:
        return w.ZdarzenieStart && w.ZdarzenieKoniec ? sekundy(w.CzasTrwania) : QString();
    case 6:
        return w.Dystans >= 0 ? QString::fromLatin1(Robocze::DystansTekstKm(w.Dystans)) : QString();
    case 7:
        return nieujemna(w.VSrednia, QStringLiteral("km/h"));
    case 8:
        return nieujemna(w.VMax, QStringLiteral("km/h"));
    case 9:
        return nieujemna(w.VMin, QStringLiteral("km/h"));
    case 10:
    case 11:
        if (!jeden(r, {1, 2, 3, 5, 6}))
            return {};
        return litry(k == 10 ? w.PaliwoStart : w.PaliwoKoniec);
    case 12:
        return r == Suma ? nieujemna(w.LiczbaTankowan) : QString();
    case 13:
        return r == Suma ? nieujemna(w.LiczbaUbytkow) : QString();
    case 14:
        return w.NazwaObszaru;
    case 15:
        return r == Suma ? QString() : w.NazwyKierowcow;
    case 16:
        return jeden(r, {5, 10}) && w.Zatankowano >= 0 ? litry(w.Zatankowano) + u'l' : QString();
    case 17:
        return jeden(r, {6, 10}) && w.Ubyto >= 0 ? litry(w.Ubyto) + u'l' : QString();
    case 18:
        if (jeden(r, {1, 2, 5}) && w.ZuzytePaliwo >= 0)
            return litry(w.ZuzytePaliwo) + u'L';
        // At a stop the consumption is not read from ZuzytePaliwo but taken as the drop in level:
        // 80.5 at the start and 79 at the end give "1.5L". A risen level makes the difference
        // negative and the cell blank.
        if (r == Postoj && w.PaliwoStart - w.PaliwoKoniec >= 0)
            return litry(w.PaliwoStart - w.PaliwoKoniec) + u'L';
        if (r == Suma && w.ZuzytePaliwo > 0)
            return litry(w.ZuzytePaliwo) + u'L';
        return {};
    case 19:
        // For the summary row the condition is on the fuel used, not on the rate, so this cell and
        // column 18 are filled or blank together.
        if ((jeden(r, {1, 2, 3, 5}) && w.Zuzycie100 >= 0) || (r == Suma && w.ZuzytePaliwo > 0))
            return litry(w.Zuzycie100) + QStringLiteral("L/100km");
        return {};
    case 20:
        return jeden(r, {1, 2, 9, 10}) && w.CzasZaplonuWl >= 0 ? sekundy(w.CzasZaplonuWl)
                                                               : QString();
    case 21:
        return jeden(r, {3, 8, 10}) && w.CzasZaplonuWyl >= 0 ? sekundy(w.CzasZaplonuWyl)
                                                             : QString();
    case 22:
        return jeden(r, {1, 2, 10}) ? nieujemna(w.LiczbaZaplonuWl) : QString();
    case 23:
        return jeden(r, {1, 2, 10}) ? nieujemna(w.LiczbaZaplonuWyl) : QString();
    case 24: {
        // An address needs the address option, and then either one of the listed kinds or an
        // overspeed on a row of any kind; an empty address stops here, before the text is built.
        if (!Parametry.InfoAdres || !(jeden(r, {3, 5, 6, 7}) || w.PrzekroczenieV > 0)
            || w.Adres.pusty())
            return {};
        return CacheGeo::TekstZKrajem(w.Adres.Kraj, w.Adres.Wojewodztwo, w.Adres.PelnyAdres);
    }
    default:
        break;
    }
    const auto czasLinii = [](std::int32_t v) {
        return v >= 0 ? sekundy(v) : QString();
    };
    // Columns 49 to 72 have two meanings: a line-change row shows "ON" or "OFF" from the bit masks
    // of the change and ignores liczby, while other rows show the count held there.
    const auto stan = [&](int n, bool wejscie, bool wl, const W::Linie &liczby) {
        if (r == ZmianaLinii) {
            if (!w.ZmianaLinii)
                return QString();
            // Line n sits at bit n - 1: column 51 is input 3, so the mask value 4 is tested in
            // WejsciaWl and gives "ON" when set, a blank when clear.
            const std::uint32_t bit = 1u << (n - 1);
            const std::uint32_t bity
                    = wejscie ? (wl ? w.ZmianaLinii->WejsciaWl : w.ZmianaLinii->WejsciaWyl)
                              : (wl ? w.ZmianaLinii->WyjsciaWl : w.ZmianaLinii->WyjsciaWyl);
            return (bity & bit) ? QString::fromLatin1(wl ? "ON" : "OFF") : QString();
        }
        return nieujemna(liczby[std::size_t(n - 1)]);
    };
    if (k >= 25 && k <= 32)
        return czasLinii(w.WeCzasWl[std::size_t(k - 25)]);
    if (k >= 33 && k <= 40)
        return czasLinii(w.WeCzasWyl[std::size_t(k - 33)]);
    if (k >= 41 && k <= 44)
        return czasLinii(w.WyCzasWl[std::size_t(k - 41)]);
    if (k >= 45 && k <= 48)
        return czasLinii(w.WyCzasWyl[std::size_t(k - 45)]);
    if (k >= 49 && k <= 56)
        return stan(k - 48, true, true, w.WeLiczbaWl);
    if (k >= 57 && k <= 64)
        return stan(k - 56, true, false, w.WeLiczbaWyl);
    if (k >= 65 && k <= 68)
        return stan(k - 64, false, true, w.WyLiczbaWl);
    if (k >= 69 && k <= 72)
        return stan(k - 68, false, false, w.WyLiczbaWyl);
    return {};
}

// Settled in layers, each replacing the one before: the row kind, then a power failure, then an
// overspeed. The selection comes last and scales whatever colour has come out, so it works on
// marked rows too.
velmo::TColor TRaportEksploatacji::KolorTla(const W &w, bool zaznaczony) const
{
    velmo::TColor c = velmo::kKolorBialy;
    switch (w.Rodzaj) {
    case Mieszany:
        c = kolorRGB(245, 241, 230);
        break;
    case Praca:
        c = kolorRGB(255, 251, 240);
        break;
    case Postoj:
        c = kolorRGB(235, 231, 220);
        break;
    case Tankowanie:
        c = kolorRGB(230, 255, 145);
        break;
    case Ubytek:
        c = kolorRGB(255, 130, 130);
        break;
    case ZmianaLinii:
        c = kolorRGB(255, 251, 240);
        break;
    case ZaplonWl:
        c = kolorRGB(250, 246, 235);
        break;
    case ZaplonWyl:
        c = kolorRGB(240, 236, 225);
        break;
    case Suma:
        c = kolorRGB(235, 235, 245);
        break;
    default:
        break;
    }
    if (w.BrakiZasilania > 0)
        c = kTloBrakZasilania;
    if (w.PrzekroczenieV > 0)
        c = kTloPrzekroczenia;
    return zaznaczony ? Robocze::SkalujKolor(c, 70) : c;
}

velmo::TColor TRaportEksploatacji::KolorTekstu(const W &w, int k) const
{
    // The range test relies on the numeric order of the kinds; a new one numbered between Mieszany
    // and Postoj would get this colour as well.
    if ((k == 18 || k == 19) && w.Rodzaj >= Mieszany && w.Rodzaj <= Postoj)
        return kPaliwoOdcinka;
    return velmo::kKolorCzarny;
}

TKomorkaEksploatacji TRaportEksploatacji::KomorkaOgolne(int wiersz, int kolumna) const
{
    TKomorkaEksploatacji c;
    if (wiersz == 0) {
        c.Tekst = kolumna == 0 ? Tekst("colinformacja", "Informacja")
                               : Tekst("colwartosc", "Wartość");
        c.Tlo = kTloNaglowka;
        c.Kolor = velmo::kKolorBialy;
        c.Pogrubiona = true;
        return c;
    }
    // The range is tested before the table is indexed, so a row outside it never reaches
    // kTekstWiersza. Rows 3, 9, 16 and 25 are separators by their 0.
    if (wiersz < 1 || wiersz > kWierszeOgolne || kTekstWiersza[std::size_t(wiersz)] == 0) {
        c.Kolor = velmo::kKolorBialy; // a separator: white on white
        return c;
    }
    c.Tlo = kolumna == 0 ? kTloEtykiety : kTloWartosci;
    // The label key follows the row, the value follows kTekstWiersza: row 4 has the label daneW4
    // and shows Teksty[6]. Moving a table entry therefore means moving its label text too.
    const QByteArray klucz = "daneW" + QByteArray::number(wiersz);
    c.Tekst = kolumna == 0 ? Tekst(klucz.constData(), klucz.constData())
                           : Biezace.Teksty[std::size_t(kTekstWiersza[std::size_t(wiersz)])];
    return c;
}

TKomorkaEksploatacji TRaportEksploatacji::KomorkaLicznikow(int wiersz, int kolumna) const
{
    TKomorkaEksploatacji c;
    if (wiersz == 0) {
        static const char *const kNaglowki[] = {"colelement", "colczaspracy"};
        c.Tekst = kolumna < 2 ? Tekst(kNaglowki[kolumna], kolumna == 0 ? "Element" : "Czas pracy")
                              : QString::fromLatin1(kolumna == 2 ? "ON" : "OFF");
        c.Tlo = kTloNaglowka;
        c.Kolor = velmo::kKolorBialy;
        c.Pogrubiona = true;
        return c;
    }
    if (wiersz < 1 || wiersz > kWierszeLicznikow || wiersz == 9) {
        c.Kolor = velmo::kKolorBialy;
        return c;
    }
    c.Tlo = kolumna == 0 ? kTloEtykiety : kTloWartosci;
    const auto &t = Biezace.Teksty;
    if (wiersz <= 8) {
        // The input texts lie in Teksty as three runs of eight, one per column: 28 to 35, 36 to 43
        // and 44 to 51. Input 3 in column 1 reads Teksty[30].
        const int n = wiersz;
        // Input 1 is never greyed, in step with the options form, which always sets its mask bit.
        // The colour is chosen before the switch, so it covers all four columns of the line.
        if (n >= 2 && !(Parametry.MaskaWejsc & (1u << (n - 1))))
            c.Kolor = kSzary;
        switch (kolumna) {
        case 0:
            c.Tekst = velmo::fromCp1250(PomoceEV::NazwaWejsciaKonfiguracji(Konfiguracja, n));
            break;
        case 1:
            c.Tekst = t[std::size_t(27 + n)];
            break;
        case 2:
            c.Tekst = t[std::size_t(35 + n)];
            break;
        default:
            c.Tekst = t[std::size_t(43 + n)];
            break;
        }
        return c;
    }
    // Row 9 is the separator, so row 10 is output 1. Its texts follow in runs of four from 52, 56
    // and 60: row 11, column 3 has n = 2 and reads Teksty[61].
    const int n = wiersz - 9;
    if (!(Parametry.MaskaWyjsc & (1u << (n - 1))))
        c.Kolor = kSzary;
    switch (kolumna) {
    case 0:
        c.Tekst = Tekst("wwyjscie", "Wyjście ") + QString::number(n);
        break;
    case 1:
        c.Tekst = t[std::size_t(51 + n)];
        break;
    case 2:
        c.Tekst = t[std::size_t(55 + n)];
        break;
    default:
        c.Tekst = t[std::size_t(59 + n)];
        break;
    }
    return c;
}

QByteArray TRaportEksploatacji::TekstEksportuSzczegoly() const
{
    QByteArray out;
    const std::vector<int> kolumny = KolumnyWidoczne();
    QStringList pola;
    for (int k : kolumny)
        pola << NazwaKolumny(k);
    linia(out, pola);
    for (const auto &w : Wiersze) {
        pola.clear();
        for (int k : kolumny)
            pola << TekstKomorki(*w, k);
        linia(out, pola);
    }
    return out;
}

QByteArray TRaportEksploatacji::TekstEksportuOgolne() const
{
    QByteArray out;
    // Separator rows are written too, as a line with a lone ";", so the lines of the file match
    // the rows of the table.
    for (int r = 0; r <= kWierszeOgolne; ++r)
        linia(out, {KomorkaOgolne(r, 0).Tekst, KomorkaOgolne(r, 1).Tekst});
    out.append("\r\n\r\n");
    for (int r = 0; r <= kWierszeLicznikow; ++r) {
        QStringList pola;
        for (int k = 0; k < 4; ++k)
            pola << KomorkaLicznikow(r, k).Tekst;
        linia(out, pola);
    }
    return out;
}

bool TRaportEksploatacji::Eksportuj(const QString &plik, bool szczegoly, QString *blad) const
{
    return Robocze::ZapiszPlikCaly(
            plik, szczegoly ? TekstEksportuSzczegoly() : TekstEksportuOgolne(), blad);
}

// The result false covers both a cancelled choice and a failed write; only the failure shows a
// message, after the progress display and the busy cursor are gone.
bool TRaportEksploatacji::EksportujDoPliku(bool szczegoly) const
{
    velmo::UiServices &ui = velmo::ui();
    const QString plik
            = ui.chooseSaveFile(PomoceVL::TekstGlobalnyLub("wyborplikexcel", "Wybór pliku"),
                                PomoceVL::TekstGlobalnyLub("nazwaplikexcel", "Plik tekstowy")
                                        + QStringLiteral(" (*.txt)"),
                                QStringLiteral("txt"));
    if (plik.isEmpty())
        return false;
    ui.progressShow(Tekst("dial6", "Eksport danych"), 0);
    ui.setBusyCursor(true);
    const bool ok = Eksportuj(plik, szczegoly);
    ui.progressHide();
    ui.setBusyCursor(false);
    if (!ok)
        ui.showMessage(Tekst("ERROR2", "Nie udało się zapisać pliku."), QStringLiteral("Warning"));
    return ok;
}

void TRaportEksploatacji::UstawWydruk(TODrukowanieTekstowe &druk, bool szczegoly,
                                      const QString &pojazd, const QString &odData,
                                      const QString &doData, bool wKolorze) const
{
    // DoWydruku starts with Wyczysc, so it runs first and the title, period and colour flag are
    // filled in afterwards.
    DoWydruku(druk, szczegoly);
    druk.Tytul = (szczegoly ? Tekst("dial8", "Raport eksploatacji: ")
                            : Tekst("tytdruk2", "Raport eksploatacji - podsumowanie: "))
                 + pojazd;
    // The prefix completes a two-digit year, "24" at the start becoming "2024"; the cut leaves at
    // most 18 characters of the given text.
    druk.OkresOd = QString(QStringLiteral("20") + odData).left(20);
    druk.OkresDo = QString(QStringLiteral("20") + doData).left(20);
    druk.WKolorze = wKolorze;
}

void TRaportEksploatacji::DoWydruku(TODrukowanieTekstowe &druk, bool szczegoly) const
{
    druk.Wyczysc();
    const auto wiersz
            = [&druk](const QStringList &komorki, velmo::TColor tlo, velmo::TColor kolor) {
                  auto w = std::make_unique<TRekWierszDruku>();
                  w->Komorki = komorki;
                  w->Tlo = tlo;
                  w->Kolor = kolor;
                  druk.DodajWiersz(std::move(w));
              };
    if (szczegoly) {
        const std::vector<int> kolumny = KolumnyWidoczne();
        QStringList pola;
        for (int k : kolumny)
            pola << NazwaKolumny(k);
        wiersz(pola, velmo::kKolorBialy, velmo::kKolorCzarny);
        for (const auto &w : Wiersze) {
            pola.clear();
            for (int k : kolumny)
                pola << TekstKomorki(*w, k);
            wiersz(pola, KolorTla(*w), velmo::kKolorCzarny);
        }
        return;
    }
    for (int r = 0; r <= kWierszeOgolne; ++r) {
        const TKomorkaEksploatacji a = KomorkaOgolne(r, 0), b = KomorkaOgolne(r, 1);
        // A printed row has one background and one text colour; the value cell supplies both, the
        // label cell only its text.
        wiersz({a.Tekst, b.Tekst}, b.Tlo, b.Kolor);
    }
}
