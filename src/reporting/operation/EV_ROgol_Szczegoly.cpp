/*
 * Turns one row of the report's details into the content of one cell, in three forms built on the
 * same text helpers. Komorka gives a single text, with '|' between its lines, and two colours for
 * the on-screen table. KomorkaSzczegolow fills a drawing record with placed texts and coloured
 * strips. TekstSzczegolow gives one plain line for the text output, taking its colours from
 * KomorkaSzczegolow and the plain columns' text from Komorka. The table model at the end holds
 * pointers to rows and a copy of the context, and builds each cell through Komorka on request, so
 * the rows must stay alive as long as the model shows them.
 */
#include "reporting/operation/EV_ROgol_Szczegoly.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "events/PomoceEVTacho.h"

#include <QColor>

#include <cmath>

namespace EV_ROgol_Szczegoly {

namespace {

using velmo::TColor;
using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;

QString ui(const char *utf8)
{
    // The literals are UTF-8 and hold Polish letters, so they must be decoded as such before
    // TekstUI gets them; reading them as Latin-1 would split each accented letter in two.
    return Robocze::TekstUI(QString::fromUtf8(utf8));
}

QString cp(const QByteArray &bytes)
{
    // The Robocze formatting helpers return bytes in code page 1250. Letting QByteArray convert
    // itself to QString would read them as UTF-8 and spoil any Polish letters.
    return velmo::fromCp1250(bytes);
}

// An end time of zero or less stands for an end that is not known. Check this before calling
// trwanie, which subtracts without looking and would give a large negative duration.
bool znanyKoniec(const W &w)
{
    return w.CzasKonca > 0;
}

QString trwanie(const W &w)
{
    return cp(Robocze::CzasTrwaniaTekst(w.CzasKonca - w.Czas));
}

// A negative result means there is no distance for this odometer source; the callers leave the
// figure out then, while a distance of 0 is shown.
std::int32_t dystans(const W &w, int zrodlo)
{
    return EV_ROgol_Wiersze::DystansWiersza(w, zrodlo);
}

// A drive's second line (distance, fuel, GPS coverage) and third (duration, speeds, rpm).
QString drugaLiniaJazdy(const W &w, int zrodlo)
{
    // Each figure joins the line only when it is not negative, so a row with none of them gives an
    // empty string. The pieces carry their own trailing spaces: Komorka trims them,
    // KomorkaSzczegolow draws the line as it is.
    QString druga;
    if (dystans(w, zrodlo) >= 0)
        druga += cp(Robocze::DystansTekst(dystans(w, zrodlo))) + QStringLiteral("km   ");
    if (w.ZuzyciePaliwa() >= 0)
        druga += cp(Robocze::LiczbaTekst1(w.ZuzyciePaliwa())) + QStringLiteral("L   ");
    if (w.GPSSrednia() >= 0)
        druga += QString::number(w.GPSSrednia()) + u'%';
    return druga;
}

QString trzeciaLiniaJazdy(const W &w)
{
    QString trzecia;
    if (znanyKoniec(w))
        trzecia += trwanie(w) + QStringLiteral("   ");
    // The maximum depends on the average: without an average neither is shown. A missing maximum
    // is raised to 0, so an average of 62 with a maximum of -1 reads "62/0km/h".
    if (w.VSrednia() >= 0)
        trzecia += QString::number(w.VSrednia()) + u'/' + QString::number(std::max(w.VMax(), 0))
                   + QStringLiteral("km/h   ");
    if (w.ObrotyMax() >= 0)
        trzecia += QString::number(w.ObrotyMax()) + QStringLiteral("rpm max");
    return trzecia;
}

// The second line of area, identifier and period rows.
QString opisDrugiejLinii(const W &w, int zrodlo, bool zDystansem, bool zPaliwem, bool zObrotami)
{
    // The flags tell the callers apart: areas take rpm alone, identifiers distance and rpm,
    // periods distance and fuel. Duration and speeds need no flag, just a known value.
    QString s;
    if (znanyKoniec(w))
        s += trwanie(w) + QStringLiteral("  ");
    if (zDystansem && dystans(w, zrodlo) >= 0)
        s += cp(Robocze::DystansTekst(dystans(w, zrodlo))) + QStringLiteral("km   ");
    if (zPaliwem && w.ZuzyciePaliwa() >= 0)
        s += cp(Robocze::LiczbaTekst1(w.ZuzyciePaliwa())) + QStringLiteral("L  ");
    if (w.VSrednia() >= 0)
        s += QString::number(w.VSrednia()) + u'/' + QString::number(std::max(w.VMax(), 0))
             + QStringLiteral("km/h  ");
    if (zObrotami && w.ObrotyMax() >= 0)
        s += QString::number(w.ObrotyMax()) + QStringLiteral("rpm max");
    // The separators after the last piece are trimmed, and a row without any figures gives an
    // empty string, which linie relies on to leave out the second line.
    return s.trimmed();
}

QString linie(const QString &pierwsza, const QString &druga)
{
    // The '|' marks the line break inside a cell, so it must not appear when there is no second
    // line. An empty first line keeps it: a gap near the period's end gives '|' followed by the
    // duration.
    return druga.isEmpty() ? pierwsza : pierwsza + u'|' + druga;
}

NazwyWierszySzczegolow &nazwy(const TKontekstKomorek &k)
{
    // When the context brings no names, one default object, made on first use, serves all such
    // calls until the program ends. It is handed out as a non-const reference, so whatever state
    // it gathers is shared between them.
    static NazwyWierszySzczegolow domyslne;
    return k.Nazwy ? *k.Nazwy : domyslne;
}

// The names in force, joined as the text output joins them.
QString nazwyWMocy(const W::StanWMocy &sloty, const std::function<QString(std::int32_t)> &nazwa)
{
    // A slot with an id of 0 or less is free. Free slots are skipped before joining, so ids 5, 0,
    // 7 give two names with one separator and no gap between them.
    QStringList n;
    for (const W::ObszarWMocy &s : sloty) {
        if (s.id > 0)
            n << nazwa(s.id);
    }
    return n.join(QStringLiteral(" / "));
}

TColor pierwszyKolor(const W::StanWMocy &sloty)
{
    // The first occupied slot decides, in slot order. With no slot occupied the result is -1,
    // which callers must test for before using it as a colour.
    for (const W::ObszarWMocy &s : sloty) {
        if (s.id > 0)
            return s.tlo;
    }
    return -1;
}

std::int32_t temperatura(const W &w, int n)
{
    // Sensors are numbered from 1 to 6. Any other number gives 0, which cannot be told from a real
    // reading of 0.
    switch (n) {
    case 1:
        return w.Temperatura1;
    case 2:
        return w.Temperatura2;
    case 3:
        return w.Temperatura3;
    case 4:
        return w.Temperatura4;
    case 5:
        return w.Temperatura5;
    case 6:
        return w.Temperatura6;
    default:
        return 0;
    }
}

int indeksZrodla(int zrodlo)
{
    // Maps the odometer source to a place in the row's array of increments: 1 gives 0, 3 gives 2
    // and anything else gives 1, so an unknown source still yields an index from 0 to 2.
    return zrodlo == 1 ? 0 : zrodlo == 3 ? 2 : 1;
}

QString kmZMetrow(std::int64_t metry)
{
    // Metres become kilometres with one decimal, rounded: 12345 gives "12.3km".
    return QString::number(double(metry) / 1000.0, 'f', 1) + QStringLiteral("km");
}

// The event column: first line, second line.
std::pair<QString, QString> tekstyZdarzenia(const W &w, const TKontekstKomorek &k)
{
    // Stays empty when the end is not known; linie then drops the second line for the kinds that
    // use it.
    const QString koniec = znanyKoniec(w) ? trwanie(w) : QString();
    switch (w.Rodzaj) {
    case K::Tankowanie:
        return {ui("Tankowanie"), cp(Robocze::LiczbaTekst1(w.ZmianaPaliwa)) + u'L'};
    case K::Ubytek:
        return {ui("Ubytek"), cp(Robocze::LiczbaTekst1(w.ZmianaPaliwa)) + u'L'};
    case K::BrakDanych: {
        // a gap that starts within the hour around the period's end is the data still on its way
        const bool przyKoncu = std::abs(w.Czas - k.KoniecOkresu) * 1440.0 < 60.0;
        // Times are counted in days, so multiplying by 1440 gives minutes, and the absolute value
        // covers both sides of the end. With a period ending at 12:00, a gap from 11:15 is 45
        // minutes away and loses its label but keeps its duration; one from 10:30 is 90 minutes
        // away and is labelled.
        return {przyKoncu ? QString() : ui("Brak danych"), koniec};
    }
    case K::SaDane:
        return {ui("Dane istnieją"), {}};
    // Both limits share one layout: the sensor's number ends the first line, and the second line
    // is the row's reading of that same sensor.
    case K::TemperaturaMax:
    case K::TemperaturaMin:
        return {ui(w.Rodzaj == K::TemperaturaMax ? "Przekroczenie max temp "
                                                 : "Przekroczenie min temp ")
                        + QString::number(w.NumerCzujnika),
                QString::number(temperatura(w, w.NumerCzujnika)) + u'C'};
    case K::Obroty:
        return {ui("Przekroczenie obrotów"), QString::number(w.Obroty) + QStringLiteral("rpm")};
    case K::ZanikZasilania:
        return {ui("Zanik zasilania"), {}};
    case K::WejscieAktywne: {
        // These four inputs are recognised by their exact text and shown without a duration. An
        // input whose text differs by a single letter counts as an ordinary one and shows its
        // duration.
        static const QStringList bezCzasu
                = {QStringLiteral("Agres hamowanie"), QStringLiteral("Norm hamowanie"),
                   QStringLiteral("Norm przyspieszanie"), QStringLiteral("Agres przyspieszanie")};
        return {ui("Linia ON ") + w.TekstWejscia(),
                bezCzasu.contains(w.TekstWejscia()) ? QString() : koniec};
    }
    case K::WejscieNieaktywne:
        return {ui("Linia OFF ") + w.TekstWejscia(), {}};
    case K::Predkosc:
        return {ui("Przekroczenie prędkości"),
                QString::number(w.Predkosc) + QStringLiteral("km/h")};
    case K::Granica:
        // Here any value of Kraj other than 1 reads as leaving the country, while tekstCzasu marks
        // just 1 and 0 and gives other values no letter.
        return {ui(w.Kraj == 1 ? "Wjazd do kraju" : "Wyjazd z kraju"), koniec};
    case K::KorektaLicznika:
        // The increment is stored per odometer source, so the same correction can show a different
        // distance when the context's source changes.
        return {ui("Korekta licznika"),
                kmZMetrow(w.PrzyrostLicznika[size_t(indeksZrodla(k.ZrodloLicznika))])};
    case K::PoczatekRaportu:
        return {ui("Początek raportu"), {}};
    case K::KoniecRaportu:
        return {ui("Koniec raportu"), {}};
    case K::Przeliczenie:
        return {ui("Znacznik przeliczenia"), {}};
    case K::SkokLicznika:
        return {ui("Skok licznika km"), kmZMetrow(w.SkokLicznika)};
    case K::SkokLicznikaPaliwa:
        return {ui("Skok zużycia paliwa"),
                cp(Robocze::DziesiateNaTekst(w.SkokLicznikaPaliwa)) + u'L'};
    case K::Pomiar:
        return {ui("Pomiar okresowy"), {}};
    case K::Kodowane:
        // Both texts come from the row itself and do not pass through ui.
        return {w.NazwaZdarzenia(), w.TekstZdarzenia()};
    case K::AlarmLicznika:
        return {ui("Alarm licznika km. Trwa: ") + cp(Robocze::MinutyNaDHM(w.CzasNaMagnesie)),
                ui("Brak licznika na dyst: ") + cp(Robocze::DystansTekstKm(w.DystansNaMagnesie))};
    case K::Korytarz:
        // An empty corridor name is the sign of leaving one. The second line is then empty too,
        // and linie leaves it out.
        return {ui(w.NazwaKorytarza().isEmpty() ? "Wyjazd z korytarza" : "Wjazd do korytarza"),
                w.NazwaKorytarza()};
    case K::Uderzenie:
        return {ui("Uderzenie"),
                PomoceEV::OpisPrzeciazenia(w.KlasyPrzeciazen, w.PrzeciazenieA, w.PrzeciazenieB, 1)
                        + u' '
                        + PomoceEV::OpisPrzeciazenia(w.KlasyPrzeciazen, w.PrzeciazenieA,
                                                     w.PrzeciazenieB, 2)};
    case K::KierowcaTacho:
        // The row's special id carries the driver state as a 32-bit word, hence the cast to
        // unsigned. The same word is decoded twice, slot 1 for the first line and slot 2 for the
        // second.
        return {StanKierowcyTekst(std::uint32_t(w.IdSpecjalny), 1),
                StanKierowcyTekst(std::uint32_t(w.IdSpecjalny), 2)};
    case K::ZmianaKraju:
        // The name lookup is optional in the context, so it is tested before the call; without it
        // the second line is left out.
        return {ui("Zmiana kraju"), k.NazwaKraju ? k.NazwaKraju(w.CKR) : QString()};
    case K::ObrotyWNormie:
        return {ui("Obroty w normie"), QString::number(w.Obroty) + QStringLiteral("rpm")};
    case K::PrzedzialPredkosci:
        return {ui("Zmiana przedziału prędkości"),
                ui("Przedział:") + QString::number(w.PrzedzialPredkosci)};
    case K::Komponent:
        // The cache is a global pointer that may be null. The name is then empty, but a known
        // duration still shows on the second line.
        return {OCacheDanychB ? OCacheDanychB->NazwaKomponentu(w.IdKomponentu) : QString(), koniec};
    case K::BiegJalowy:
        // The label follows the rpm: 0 or less means no revolutions, 1 to 899 idling, 900 and
        // above working speed. So 850 reads "Obroty jałowe" and 900 already "Obroty robocze".
        return {ui(w.Obroty <= 0    ? "Brak obrotów"
                   : w.Obroty < 900 ? "Obroty jałowe"
                                    : "Obroty robocze"),
                w.NazwaObszaru()};
    case K::TankowanieAdBlue:
        return {ui("Tankowanie AdBlue"), cp(Robocze::LiczbaTekst1(PomoceEV::ProcentLubWartosc(
                                                 w.TankowanieAdBlue, k.PojemnoscAdBlue)))
                                                 + u'L'};
    case K::SzybkieZmianyWejscia:
        return {ui("Szybkie zmiany wejścia"), {}};
    default:
        // Kinds that are not events, such as drives or stops, end here with two empty texts, and
        // the event cell then shows its colour alone.
        return {};
    }
}

QString tekstCzasu(const W &w)
{
    // The letter in front comes from Kraj: "K " for 1, "Z " for 0, nothing for any other value.
    QString s = w.Kraj == 1 ? QStringLiteral("K ") : w.Kraj == 0 ? QStringLiteral("Z ") : QString();
    const int dzien = Robocze::DzienTygodnia(w.Czas);
    s += cp(Robocze::NazwaDniaKrotka(dzien)) + u' ';
    const QDateTime t = velmo::toQDateTime(w.Czas);
    // A time of exactly midnight is shown as a bare date, so an event that really falls on
    // 00:00:00 looks the same as a row that marks a whole day.
    s += t.toString(t.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                            : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return s;
}

TColor tloDnia(TDateTime t)
{
    // Days count from 1 for Sunday, so the default branch is Tuesday, Thursday and Saturday, and
    // neighbouring weekdays differ in shade. These colours equal the first colours in
    // GradientDnia; change both together.
    switch (velmo::dayOfWeek(t)) {
    case 2: // Monday, Wednesday, Friday
    case 4:
    case 6:
        return velmo::kolorRGB(255, 254, 253);
    case 1: // Sunday
        return velmo::kolorRGB(255, 239, 238);
    default:
        return velmo::kolorRGB(255, 251, 240);
    }
}

} // namespace

QString Naglowek(int kolumna)
{
    // The position in this table is the column id, so the order must follow the column constants.
    // A new column needs its heading at the same place, or the headings after it shift. Ids
    // outside the table give an empty heading.
    static const char *const kNaglowki[LiczbaKolumn]
            = {"Czas",    "Tryb jazdy", "Obszar",      "Identyfikacja", "Okres",  "Zdarzenie",
               "Stan",    "Paliwo",     "Licznik",     "Temp1",         "Temp2",  "Napięcie",
               "Pozycja", "Licz. Pal.", "Motogodziny", "Prędkość",      "Obroty", "Temp3",
               "Temp4",   "Temp5",      "Temp6"};
    return kolumna >= 0 && kolumna < LiczbaKolumn ? ui(kNaglowki[kolumna]) : QString();
}

QString NaglowekTekstowy(int kolumna)
{
    // The text output has its own headings for two columns, the speed without Polish letters and
    // the rpm as "RPM"; the others are shared with the grid.
    if (kolumna == Predkosc)
        return QStringLiteral("Predkosc");
    if (kolumna == Obroty)
        return QStringLiteral("RPM");
    return Naglowek(kolumna);
}

bool KolumnaWlaczona(int kolumna, const TRekOpcjeROgol &opcje)
{
    using R = TRekOpcjeROgol;
    // Time, engine hours, speed and rpm have no switch and are on whatever the options say. The
    // other known columns follow their switch, and an unknown id counts as off.
    switch (kolumna) {
    case Czas:
    case Motogodziny:
    case Predkosc:
    case Obroty:
        return true;
    case TrybJazdy:
        return opcje.przelacznik(R::Jazda);
    case Obszar:
        return opcje.przelacznik(R::Obszar);
    case Identyfikacja:
        return opcje.przelacznik(R::Ident);
    case Okres:
        return opcje.przelacznik(R::Okres);
    case Zdarzenie:
        return opcje.przelacznik(R::Zdarzenie);
    case Stan:
        return opcje.przelacznik(R::Stan);
    case Paliwo:
        return opcje.przelacznik(R::Paliwo);
    case Licznik:
        return opcje.przelacznik(R::Licznik);
    case Temp1:
        return opcje.przelacznik(R::Temp1);
    case Temp2:
        return opcje.przelacznik(R::Temp2);
    case Napiecie:
        return opcje.przelacznik(R::Napiecie);
    case Pozycja:
        return opcje.przelacznik(R::Pozycja);
    case LiczPal:
        return opcje.przelacznik(R::LicznikPal);
    default:
        // Temp3 to Temp6 are mapped by offset, so Temp5 reads switch R::Temp3 + 2. This holds as
        // long as both the column ids and the switches of these four are consecutive; Temp1 and
        // Temp2 lie apart and have their own cases.
        if (kolumna >= Temp3 && kolumna <= Temp6)
            return opcje.przelacznik(R::Temp3 + (kolumna - Temp3));
        return false;
    }
}

QString TekstZdarzenia(const TRekWierszSzczegolow &w, const TKontekstKomorek &k)
{
    // Gives the first line alone, without duration or value. It is empty for kinds that are not
    // events and for a gap close to the period's end.
    return tekstyZdarzenia(w, k).first;
}

TKomorka Komorka(int kolumna, const TRekWierszSzczegolow &w, const TKontekstKomorek &k)
{
    // The cell starts with its type's default colours, and a branch that finds no colour of its
    // own leaves them in place.
    TKomorka c;
    const int zrodlo = k.ZrodloLicznika;
    switch (kolumna) {
    case Czas:
        c.Tlo = tloDnia(w.Czas);
        c.Tekst = tekstCzasu(w);
        break;
    case TrybJazdy: {
        c.Napis = w.KolorNapisu;
        // The background comes from the linked driving row, so the rows that belong to one drive
        // or stop share its colour. The link may be null, and the default background then stays.
        if (w.WierszJazdy)
            c.Tlo = w.WierszJazdy->KolorTla;
        // A street row takes the drive's colour scaled with 115 to stand out from it. The scaling
        // needs the linked row, since otherwise there is no drive colour to scale.
        if (w.Rodzaj == K::PrzejazdUlica) {
            if (w.WierszJazdy)
                c.Tlo = Robocze::SkalujKolor(c.Tlo, 115);
            c.Tekst = ui("Przejazd ulicą");
        } else if (w.Rodzaj == K::Jazda) {
            // The drawn cell has three texts, the grid cell two lines: distance, fuel and GPS
            // coverage go beside the word "Jazda", while duration, speeds and rpm form the second
            // line.
            const QString druga = drugaLiniaJazdy(w, zrodlo);
            const QString trzecia = trzeciaLiniaJazdy(w);
            c.Tekst = linie(ui("Jazda") + QStringLiteral("   ") + druga.trimmed(),
                            trzecia.trimmed());
        } else if (w.Rodzaj == K::Postoj || w.Rodzaj == K::Zatrzymanie) {
            c.Tekst = linie(ui(w.Rodzaj == K::Postoj ? "Postój" : "Zatrzymanie"),
                            znanyKoniec(w) ? trwanie(w) : QString());
        }
        break;
    }
    case Obszar:
        // An entry or exit row shows its own area in its own colours. Other rows list the areas in
        // force instead.
        if (w.Rodzaj == K::WjazdDoObszaru || w.Rodzaj == K::WyjazdZObszaru) {
            c.Tlo = w.KolorTla;
            c.Napis = w.KolorNapisu;
            // Just the entry carries the figures of the stay; the exit shows the bare name.
            c.Tekst = w.Rodzaj == K::WjazdDoObszaru ? linie(
                              w.NazwaObszaru(), opisDrugiejLinii(w, zrodlo, false, false, true))
                                                    : w.NazwaObszaru();
        } else {
            // the stays in force, in the first area's colour
            if (const TColor tlo = pierwszyKolor(w.Obszary()); tlo >= 0)
                c.Tlo = tlo;
            c.Tekst = nazwyWMocy(w.Obszary(),
                                 [&](std::int32_t id) { return nazwy(k).NazwaObszaru(id); });
        }
        break;
    case Identyfikacja:
        if (w.Rodzaj == K::PoczatekIdentyfikacji || w.Rodzaj == K::KoniecIdentyfikacji) {
            c.Tlo = w.KolorTla;
            c.Napis = w.KolorNapisu;
            // Same scheme as for areas, except that the second line also gives the distance.
            c.Tekst = w.Rodzaj == K::PoczatekIdentyfikacji
                              ? linie(w.NazwaIdentyfikatora(),
                                      opisDrugiejLinii(w, zrodlo, true, false, true))
                              : w.NazwaIdentyfikatora();
        } else {
            if (const TColor tlo = pierwszyKolor(w.Identyfikatory()); tlo >= 0)
                c.Tlo = tlo;
            // A driver's name is looked up by vehicle and identifier together, so the context must
            // hold the id of the vehicle whose rows are shown.
            c.Tekst = nazwyWMocy(w.Identyfikatory(), [&](std::int32_t id) {
                return nazwy(k).NazwaKierowcyPojazdu(k.IdPojazdu, id);
            });
        }
        break;
    case Okres:
        // Rows within a period take its colours through the link, but the name and figures appear
        // on the period's own row alone. A row outside any period is painted white rather than
        // left with the default background.
        if (w.WierszOkresu) {
            c.Tlo = w.WierszOkresu->KolorTla;
            c.Napis = w.WierszOkresu->KolorNapisu;
        } else {
            c.Tlo = velmo::kKolorBialy;
        }
        if (w.Rodzaj == K::Okres)
            c.Tekst = linie(w.NazwaOkresu(), opisDrugiejLinii(w, zrodlo, true, true, false));
        break;
    case Zdarzenie: {
        c.Tlo = w.KolorTla;
        c.Napis = w.KolorNapisu;
        const auto [pierwsza, druga] = tekstyZdarzenia(w, k);
        c.Tekst = linie(pierwsza, druga);
        break;
    }
    default: {
        // The remaining columns are measurements on one common background; the inner switch fills
        // in the text and leaves it empty for Stan.
        c.Tlo = kTloPomiarow;
        switch (kolumna) {
        case Paliwo:
            c.Tekst = cp(Robocze::LiczbaTekst1(w.Paliwo));
            break;
        case Licznik: {
            const std::int64_t m = EV_ROgol_Wiersze::LicznikWiersza(w, zrodlo);
            // The kilometres are cut, not rounded. With LicznikNiepelny set one decimal is added:
            // 12999 m gives 12, then 999 / 100 = 9, so "12.9". The absolute value keeps a second
            // minus sign out of the decimal.
            c.Tekst = QString::number(m / 1000);
            if (k.LicznikNiepelny)
                c.Tekst += u'.' + QString::number(std::abs(m % 1000) / 100);
            break;
        }
        case Temp1:
        case Temp2:
            // The offset from Temp1 gives the sensor number: Temp1 reads sensor 1 and Temp2 sensor
            // 2.
            c.Tekst = QString::number(temperatura(w, kolumna - Temp1 + 1));
            break;
        case Napiecie:
            // Three significant digits without trailing zeros: 12.46 shows as "12.5" and 24.0 as
            // "24".
            c.Tekst = QString::number(w.NapiecieVM, 'g', 3);
            break;
        case Pozycja:
            // A place description stored in the row wins; the coordinates are turned into text
            // just when it is empty.
            c.Tekst = w.Lokalizacja.isEmpty()
                              ? EV_ROgol_Wiersze::TekstPolozenia(w.Dlugosc, w.Szerokosc)
                              : w.Lokalizacja;
            break;
        case LiczPal:
            c.Tekst = cp(Robocze::DziesiateNaTekst(w.LicznikPaliwa));
            break;
        case Motogodziny:
            c.Tekst = cp(Robocze::SekundyNaMinutyDziesietne(w.Motogodziny));
            break;
        case Predkosc:
            c.Tekst = QString::number(w.Predkosc);
            break;
        case Obroty:
            c.Tekst = QString::number(w.Obroty);
            break;
        default:
            // The second group of sensors starts at number 3, so Temp5 gives 2 + 3 = 5. Any other
            // id that gets here keeps an empty text.
            if (kolumna >= Temp3 && kolumna <= Temp6)
                c.Tekst = QString::number(temperatura(w, kolumna - Temp3 + 3));
            break; // Stan: the row's pictures only
        }
        break;
    }
    }
    return c;
}

QString StanKierowcyTekst(std::uint32_t slowo, int slot)
{
    const PomoceEV::TStanSlotuTacho st = PomoceEV::StanTachografuKierowcy(slowo, slot);
    static const char *const kCzynnosci[]
            = {"Odpoczynek ", "Dyspozycyjność ", "Praca ", "Jazda ", "Inne "};
    static const char *const kPrzedzialy[]
            = {" Krótko",   " Przed 4.5h", " Ponad 4.5h", " Przed 9h",
               " Ponad 9h", " Przed 16h",  " Ponad 16h",  " Inne"};
    QString s = ui("Kier:") + QString::number(slot) + u' ';
    // Card state 0 means no card and 1 a card present; other values show as "? " instead of being
    // taken for one of the two.
    s += st.Karta == 0 ? ui("Brak ") : st.Karta == 1 ? ui("Jest ") : QStringLiteral("? ");
    // The two bounds must match the lengths of the tables above. A value past the end leaves its
    // part out. Slot 1 with card state 1, activity 3 and range 1 joins "Kier:1 ", "Jest ", "Jazda
    // " and " Przed 4.5h".
    if (st.Czynnosc < 5)
        s += ui(kCzynnosci[st.Czynnosc]);
    if (st.Przedzial < 8)
        s += ui(kPrzedzialy[st.Przedzial]);
    return s;
}

std::pair<TColor, TColor> GradientDnia(TDateTime t, bool zaznaczony)
{
    // The pair is the start and end colour for the day, by the same split of weekdays as tloDnia,
    // whose colour is the first of the pair.
    std::pair<TColor, TColor> g;
    switch (velmo::dayOfWeek(t)) {
    case 2: // Monday, Wednesday, Friday
    case 4:
    case 6:
        g = {velmo::kolorRGB(255, 254, 253), velmo::kolorRGB(250, 246, 235)};
        break;
    case 1: // Sunday
        g = {velmo::kolorRGB(255, 239, 238), velmo::kolorRGB(255, 234, 232)};
        break;
    default:
        g = {velmo::kolorRGB(255, 251, 240), velmo::kolorRGB(240, 236, 225)};
        break;
    }
    // Scaling both ends with 90 marks the selection while the day's own tint stays recognisable.
    if (zaznaczony)
        g = {Robocze::SkalujKolor(g.first, 90), Robocze::SkalujKolor(g.second, 90)};
    return g;
}

namespace {

using Zaaw = TRekDrukZaawWysw;
// A coordinate for texts that have no place of their own; it is negative, so it cannot be mistaken
// for the small positive positions given to placed texts.
constexpr int kDomyslne = -10;

// Writes text i and raises the count to cover it. Writing text 0 again replaces it without
// changing the count, but skipping an index would count an unfilled text. The index must lie
// within Teksty; the calls here use 0 to 2.
void tekst(Zaaw &c, int i, int x, int y, int rozmiar, TColor kolor, const QString &t)
{
    Zaaw::Tekst &e = c.Teksty[size_t(i)];
    e.X = x;
    e.Y = y;
    e.Rozmiar = rozmiar;
    e.Kolor = kolor;
    e.Tekst = t;
    c.LiczbaTekstow = std::max(c.LiczbaTekstow, i + 1);
}

// The first text at (1, 1) and, when there is one, the second at (1, 15) in size 6.
void dwieLinie(Zaaw &c, const QString &pierwsza, const QString &druga, TColor kolor)
{
    tekst(c, 0, 1, 1, 8, kolor, pierwsza);
    if (!druga.isEmpty())
        tekst(c, 1, 1, 15, 6, kolor, druga);
}

void pasek(Zaaw &c, TColor kolor, int l, int g, int p, int d)
{
    // The record has room for a fixed number of strips; those beyond it are dropped without
    // notice, so strips added first take precedence.
    if (c.LiczbaPaskow >= int(c.Paski.size()))
        return;
    c.Paski[size_t(c.LiczbaPaskow++)] = {kolor, l, g, p, d};
}

void paskiSlotow(Zaaw &c, const W::StanWMocy &sloty, int wysokosc)
{
    // Each slot has its own band 20 wide: slot 1 spans 130 to 150, slot 2 150 to 170. A free slot
    // leaves its band empty instead of closing the gap, so a stay keeps its place from row to row.
    for (int i = 1; i <= int(sloty.size()); ++i) {
        const W::ObszarWMocy &s = sloty[size_t(i - 1)];
        if (s.id > 0)
            pasek(c, s.tlo, 110 + 20 * i, 0, 130 + 20 * i, wysokosc);
    }
}

} // namespace

void KomorkaSzczegolow(int kolumna, const TRekWierszSzczegolow *wp, bool naglowek,
                       const TKontekstKomorek &k, int szerokosc, TRekDrukZaawWysw &c)
{
    // The whole record is reset first, so a caller may reuse one record for many cells without
    // texts or strips left over from the previous one.
    c = TRekDrukZaawWysw{};
    c.WysokoscPusta = naglowek ? kWysokoscNaglowka : kWysokoscWiersza;
    c.SzerokoscKolumny = szerokosc;
    c.Tlo = kTloDomyslne;
    // Text 0 exists from here on, even for an empty cell. The code below sets its fields directly,
    // and TekstSzczegolow reads its colour without looking at the count.
    tekst(c, 0, kDomyslne, kDomyslne, 8, velmo::kKolorCzarny, QString());
    // A heading is finished before the row is touched, so the row pointer may be null for it.
    // Without a row an ordinary cell stays blank on the default background.
    if (naglowek) {
        c.Tlo = kTloNaglowka;
        c.Teksty[0].Kolor = velmo::kKolorBialy;
        c.Teksty[0].Tekst = Naglowek(kolumna);
        return;
    }
    if (!wp)
        return;
    const W &w = *wp;
    const int zrodlo = k.ZrodloLicznika;
    switch (kolumna) {
    case Czas:
        c.Tlo = tloDnia(w.Czas);
        c.Teksty[0].Tekst = tekstCzasu(w);
        break;
    case TrybJazdy: {
        const TColor kolor = w.KolorNapisu;
        c.Teksty[0].Kolor = kolor;
        if (w.WierszJazdy)
            c.Tlo = w.Rodzaj == K::PrzejazdUlica
                            ? Robocze::SkalujKolor(w.WierszJazdy->KolorTla, 115)
                            : w.WierszJazdy->KolorTla;
        if (w.Rodzaj == K::Jazda) {
            const QString druga = drugaLiniaJazdy(w, zrodlo);
            const QString trzecia = trzeciaLiniaJazdy(w);
            // The heading sits at the top left in size 8, with distance and fuel to its right in
            // size 6; duration and speeds go on the line below. All three are entered even when
            // empty, so the count is 3 for each drive.
            tekst(c, 0, 1, 1, 8, kolor, ui("Jazda"));
            tekst(c, 1, 50, 3, 6, kolor, druga);
            tekst(c, 2, 1, 15, 6, kolor, trzecia);
        } else if (w.Rodzaj == K::Postoj || w.Rodzaj == K::Zatrzymanie) {
            dwieLinie(c, ui(w.Rodzaj == K::Postoj ? "Postój" : "Zatrzymanie"),
                      znanyKoniec(w) ? trwanie(w) : QString(), kolor);
        } else if (w.Rodzaj == K::PrzejazdUlica) {
            tekst(c, 0, 1, 1, 8, kolor, ui("Przejazd ulicą"));
        }
        break;
    }
    case Obszar:
    case Identyfikacja: {
        // Areas and identifiers share this branch and differ in the kinds that open and close a
        // stay, in the source of the name and in the distance, which identifiers alone show.
        const bool obszar = kolumna == Obszar;
        const int wejscie = obszar ? K::WjazdDoObszaru : K::PoczatekIdentyfikacji;
        const int wyjscie = obszar ? K::WyjazdZObszaru : K::KoniecIdentyfikacji;
        const QString &nazwa = obszar ? w.NazwaObszaru() : w.NazwaIdentyfikatora();
        if (w.Rodzaj == wejscie) {
            c.Tlo = w.KolorTla;
            dwieLinie(c, nazwa, opisDrugiejLinii(w, zrodlo, !obszar, false, true), w.KolorNapisu);
        } else if (w.Rodzaj == wyjscie) {
            // the exit: a strip in the row's colour with the name small on it
            if (!obszar)
                c.Tlo = w.KolorTla;
            // This strip is entered before the slot strips, so it keeps its place if the list
            // fills up. For an area it is the sole use of the row's colour on an exit, while an
            // identifier's exit also colours the whole cell.
            pasek(c, w.KolorTla, 0, 0, szerokosc, 15);
            tekst(c, 0, 1, 2, 6, w.KolorNapisu, nazwa);
        }
        // The stays in force are drawn on entry and exit rows as well as on ordinary ones, over
        // the full row height, so that the bands run on unbroken.
        paskiSlotow(c, obszar ? w.Obszary() : w.Identyfikatory(), c.WysokoscPusta);
        break;
    }
    case Okres:
        if (w.WierszOkresu) {
            c.Tlo = w.WierszOkresu->KolorTla;
            c.Teksty[0].Kolor = w.WierszOkresu->KolorNapisu;
        } else {
            c.Tlo = velmo::kKolorBialy;
        }
        if (w.Rodzaj == K::Okres)
            dwieLinie(c, w.NazwaOkresu(), opisDrugiejLinii(w, zrodlo, true, true, false),
                      c.Teksty[0].Kolor);
        break;
    case Zdarzenie: {
        c.Tlo = w.KolorTla;
        const TColor kolor = w.KolorNapisu;
        const auto [pierwsza, druga] = tekstyZdarzenia(w, k);
        // The kind decides the layout: a single text without a set position, a small label over a
        // larger text for coded events, two small lines for driver states and odometer alarms, and
        // the usual two lines for the rest.
        switch (w.Rodzaj) {
        case K::PoczatekRaportu:
        case K::KoniecRaportu:
        case K::Przeliczenie:
        case K::Pomiar:
        case K::SzybkieZmianyWejscia:
            tekst(c, 0, kDomyslne, kDomyslne, 8, kolor, pierwsza);
            break;
        case K::Kodowane:
            tekst(c, 0, 1, 1, 6, kolor, pierwsza);
            tekst(c, 1, 1, 11, 8, kolor, druga);
            break;
        case K::KierowcaTacho:
        case K::AlarmLicznika:
            tekst(c, 0, 1, 1, 6, kolor, pierwsza);
            tekst(c, 1, 1, 12, 6, kolor, druga);
            break;
        default:
            // With no text the colour is still stored, because TekstSzczegolow takes the cell's
            // text colour from here and may have a text of its own for the row.
            if (pierwsza.isEmpty() && druga.isEmpty())
                c.Teksty[0].Kolor = kolor;
            else
                dwieLinie(c, pierwsza, druga, kolor);
            break;
        }
        break;
    }
    default: {
        c.Tlo = kTloPomiarow;
        // Measurements take their text from Komorka, so drawing and grid cannot drift apart. Stan
        // has no text here.
        if (kolumna != Stan)
            c.Teksty[0].Tekst = Komorka(kolumna, w, k).Tekst;
        break;
    }
    }
}

TKomorkaDruku TekstSzczegolow(int kolumna, const TRekWierszSzczegolow *wp, bool naglowek,
                              const TKontekstKomorek &k)
{
    TKomorkaDruku c;
    c.Tlo = kTloDomyslne;
    if (naglowek) {
        c.Rozmiar = 10;
        c.Tlo = kTloNaglowka;
        c.Kolor = velmo::kKolorBialy;
        c.Tekst = NaglowekTekstowy(kolumna);
        return c;
    }
    if (!wp)
        return c;
    const W &w = *wp;
    // colours as the grid shows them
    {
        TRekDrukZaawWysw z;
        // The cell is laid out in full just to obtain its two colours; the width of 0 affects
        // nothing but strips, which are thrown away with the record.
        KomorkaSzczegolow(kolumna, wp, false, k, 0, z);
        c.Tlo = z.Tlo;
        c.Kolor = z.Teksty[0].Kolor;
    }
    const auto przytnij = [](const QString &t, int n) {
        return t.left(n);
    };
    const QString koniec = znanyKoniec(w) ? trwanie(w) : QString();
    switch (kolumna) {
    case TrybJazdy: {
        const auto nazwaRodzaju = [](int rodzaj) -> QString {
            switch (rodzaj) {
            case K::Jazda:
                return ui("Jazda");
            case K::Postoj:
                return ui("Postój");
            case K::Zatrzymanie:
                return ui("Zatrzymanie");
            case K::PrzejazdUlica:
                return ui("Przejazd ulicą");
            default:
                return {};
            }
        };
        // A driving state or street row names its own kind. Other rows repeat the kind of the
        // linked row, so the text output states the mode where the grid shows colour alone.
        if (w.jestWierszemStanuJazdy() || w.Rodzaj == K::PrzejazdUlica)
            c.Tekst = nazwaRodzaju(w.Rodzaj);
        else if (w.WierszJazdy)
            c.Tekst = nazwaRodzaju(w.WierszJazdy->Rodzaj);
        break;
    }
    case Obszar:
        // Entry and exit rows get no special treatment here: they too list the areas in force, not
        // the area entered or left.
        c.Tekst = nazwyWMocy(w.Obszary(),
                             [&](std::int32_t id) { return nazwy(k).NazwaObszaru(id); });
        break;
    case Identyfikacja:
        c.Tekst = nazwyWMocy(w.Identyfikatory(), [&](std::int32_t id) {
            return nazwy(k).NazwaKierowcyPojazdu(k.IdPojazdu, id);
        });
        break;
    case Okres:
        // The name is repeated on the rows inside a period, unlike in the grid, where it stands on
        // the period's own row.
        c.Tekst = w.Rodzaj == K::Okres ? w.NazwaOkresu()
                  : w.WierszOkresu     ? w.WierszOkresu->NazwaOkresu()
                                       : QString();
        break;
    case Stan:
        // Bit 0 is written as "ACC" and bits 1 to 11 as the numbers 2 to 12. A value of 11 has
        // bits 0, 1 and 3 set and gives "ACC 2 4 ".
        if (w.Wejscia & 1u)
            c.Tekst = QStringLiteral("ACC ");
        for (int i = 2; i <= 12; ++i)
            if (w.Wejscia & (1u << (i - 1)))
                c.Tekst += QString::number(i) + u' ';
        break;
    case Licznik:
        // Whole kilometres whatever LicznikNiepelny says, which is why this column does not go
        // through Komorka.
        c.Tekst = QString::number(EV_ROgol_Wiersze::LicznikWiersza(w, k.ZrodloLicznika) / 1000);
        break;
    case Zdarzenie: {
        // The event texts are worded separately from tekstyZdarzenia, as one shorter line with no
        // '|'; a change of wording in one does not reach the other.
        const QString litry = cp(Robocze::LiczbaTekst1(w.ZmianaPaliwa));
        const QString spacjaKoniec = koniec.isEmpty() ? QString() : u' ' + koniec;
        switch (w.Rodzaj) {
        case K::Tankowanie:
            c.Tekst = ui("Tankowanie ") + litry;
            break;
        case K::Ubytek:
            c.Tekst = ui("Ubytek ") + litry;
            break;
        case K::BrakDanych:
            // The label stays even near the period's end, where the grid leaves it out.
            c.Tekst = ui("Brak danych") + spacjaKoniec;
            break;
        case K::SaDane:
            c.Tekst = ui("Dane istnieją");
            break;
        case K::TemperaturaMax:
        case K::TemperaturaMin:
            c.Tekst = ui(w.Rodzaj == K::TemperaturaMax ? "Max temp" : "Min temp")
                      + QString::number(w.NumerCzujnika) + QStringLiteral(": ")
                      + QString::number(temperatura(w, w.NumerCzujnika));
            break;
        case K::Obroty:
            c.Tekst = ui("Przekroczenie rpm: ") + QString::number(w.Obroty);
            break;
        case K::ZanikZasilania:
            c.Tekst = ui("Zanik zasilania");
            break;
        case K::WejscieAktywne:
            // The cut to 23 characters counts the "ON " prefix and comes before the duration is
            // added, so a long input name cannot push the duration out. The braking and
            // acceleration inputs also get their duration here.
            c.Tekst = przytnij(ui("ON ") + w.TekstWejscia(), 23) + u' ' + koniec;
            break;
        case K::WejscieNieaktywne:
            c.Tekst = przytnij(ui("OFF ") + w.TekstWejscia(), 24);
            break;
        case K::Predkosc:
            c.Tekst = ui("Przekroczenie V: ") + QString::number(w.Predkosc);
            break;
        case K::Granica:
            c.Tekst = ui(w.Kraj == 1 ? "Wjazd do kraju " : "Wyjazd z kraju ") + koniec;
            break;
        case K::KorektaLicznika:
            c.Tekst = ui("Korekta licznika: ")
                      + QString::number(
                              double(w.PrzyrostLicznika[size_t(indeksZrodla(k.ZrodloLicznika))])
                                      / 1000.0,
                              'f', 1)
                      + QStringLiteral("km");
            break;
        case K::PoczatekRaportu:
            c.Tekst = ui("Początek raportu");
            break;
        case K::KoniecRaportu:
            c.Tekst = ui("Koniec raportu");
            break;
        case K::Przeliczenie:
            c.Tekst = ui("Znacznik przeliczenia");
            break;
        case K::SkokLicznika:
            c.Tekst = ui("Skok licznika km ")
                      + QString::number(double(w.SkokLicznika) / 1000.0, 'f', 1);
            break;
        case K::SkokLicznikaPaliwa:
            c.Tekst = ui("Skok zużycia paliwa ")
                      + cp(Robocze::DziesiateNaTekst(w.SkokLicznikaPaliwa));
            break;
        case K::Pomiar:
            c.Tekst = ui("Pomiar okresowy");
            break;
        case K::Kodowane:
            // The limit of 202 covers the event's name, the colon and the text together, so a
            // longer name leaves less room for the text.
            c.Tekst = przytnij(w.NazwaZdarzenia() + QStringLiteral(": ") + w.TekstZdarzenia(), 202);
            break;
        case K::AlarmLicznika:
            // The distance comes first, in kilometres with one decimal: 2500 m gives "(2.5km) Nie
            // działa licznik km".
            c.Tekst = u'(' + QString::number(double(w.DystansNaMagnesie) / 1000.0, 'f', 1)
                      + ui("km) Nie działa licznik km");
            break;
        case K::Uderzenie:
            c.Tekst = ui("Uderzenie: ") + QString::number(w.PrzeciazenieA) + u' '
                      + QString::number(w.PrzeciazenieB);
            break;
        case K::ZmianaKraju:
            // The limit of 48 applies to the country's name alone, not to the label in front of
            // it.
            c.Tekst = ui("Wjazd do kraju: ")
                      + przytnij(k.NazwaKraju ? k.NazwaKraju(w.CKR) : QString(), 48);
            break;
        case K::Komponent:
            c.Tekst = OCacheDanychB ? OCacheDanychB->NazwaKomponentu(w.IdKomponentu) : QString();
            break;
        case K::BiegJalowy:
            // One fixed text for the three rpm ranges that the grid tells apart.
            c.Tekst = ui("Zmiana obrotów");
            break;
        default:
            break; // 122, 124, 127, 128, 131, 132 and the rest: no text in the text output
        }
        break;
    }
    default:
        // Time, position and the measurements are the same as in the grid. None of these columns
        // is put together by linie, so no line separator is added to the text output.
        c.Tekst = Komorka(kolumna, w, k).Tekst;
        break;
    }
    return c;
}

// --- the model -----------------------------------------------------------------------------------

namespace {

std::vector<velmo::grid::ColumnSpec> kolumny()
{
    std::vector<velmo::grid::ColumnSpec> out;
    const auto lewo = Qt::AlignLeft | Qt::AlignVCenter;
    const auto prawo = Qt::AlignRight | Qt::AlignVCenter;
    // Ids run in step with positions, so a column's place in this list equals its id at the start.
    for (int id = 0; id < LiczbaKolumn; ++id) {
        velmo::grid::ColumnSpec s;
        s.id = id;
        s.caption = Naglowek(id);
        // Text columns are aligned left and figures right. The comparison relies on the columns up
        // to Stan being the textual ones; Pozycja is the one text column after it.
        s.alignment = id <= Stan || id == Pozycja ? lewo : prawo;
        s.fixed = id == Czas;
        out.push_back(s);
    }
    return out;
}

} // namespace

TModelSzczegolow::TModelSzczegolow(QObject *parent)
    : ReportTableModel(kolumny(), parent)
{}

void TModelSzczegolow::setRows(std::vector<const TRekWierszSzczegolow *> rows,
                               const TKontekstKomorek &k)
{
    // The swap happens between the two reset calls so that views drop their old indexes first. The
    // model does not own the rows: the caller keeps them alive until the next setRows, along with
    // the names object the context points to.
    beginResetModel();
    m_rows = std::move(rows);
    m_kontekst = k;
    endResetModel();
}

void TModelSzczegolow::odswiez()
{
    // For rows whose content has changed in place; a different set or number of rows needs
    // setRows. The check for an empty list avoids announcing a range that ends at row -1.
    if (!m_rows.empty())
        notifyRowsChanged(0, rowCount() - 1);
}

int TModelSzczegolow::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children; answering with the full count would
    // make each cell look like the root of another table.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TModelSzczegolow::data(const QModelIndex &index, int role) const
{
    // Just the two colour roles are answered here, and the row is checked before m_rows is
    // indexed. Other roles and invalid indexes go to the base class.
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index.isValid()
        && index.row() < rowCount()) {
        const TKomorka c = Komorka(columnId(index.column()),
                                   *m_rows[static_cast<size_t>(index.row())], m_kontekst);
        return velmo::toQColor(role == Qt::BackgroundRole ? c.Tlo : c.Napis);
    }
    return ReportTableModel::data(index, role);
}

QVariant TModelSzczegolow::rawValue(int row, int columnId) const
{
    // The row must be within m_rows. Time, speed and rpm are returned as numbers, so 8 compares
    // below 12; the other columns, fuel and odometer among them, come back as their display text.
    const W &w = *m_rows[static_cast<size_t>(row)];
    switch (columnId) {
    case Czas:
        return w.Czas;
    case Predkosc:
        return w.Predkosc;
    case Obroty:
        return w.Obroty;
    default:
        return displayText(row, columnId);
    }
}

QString TModelSzczegolow::displayText(int row, int columnId) const
{
    // The result may hold a '|' between two lines, as put in by linie, so whoever shows it has to
    // treat that sign as a line break.
    return Komorka(columnId, *m_rows[static_cast<size_t>(row)], m_kontekst).Tekst;
}

} // namespace EV_ROgol_Szczegoly
