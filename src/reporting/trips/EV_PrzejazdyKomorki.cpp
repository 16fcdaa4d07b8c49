/*
 * Turns a report row and a logical column id into a cell: a text, a background and a text colour.
 * The id ties the parts together: it picks the entry in the column table, the line in the widths
 * file and the case in TekstKomorki, so these must change in step. The chooser items and the
 * default grid order are separate numberings that map onto the ids. Rows are only read, and
 * nothing is kept between calls apart from constant tables built on first use.
 */
#include "reporting/trips/EV_PrzejazdyKomorki.h"

#include "reporting/trips/EV_PrzejazdyDni.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczePliki.h"
#include "events/EVObliczeniaLista.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <algorithm>
#include <initializer_list>

namespace EV_PrzejazdyKomorki {

namespace {

namespace W = EV_PrzejazdyWiersze;

constexpr std::int32_t kTloTytulu = 0x4700F2; // RGB(242, 0, 71)
// The lowest byte is red, the next green, the next blue, so 0x0000FF is pure red and 0x00FFFF is
// red plus green, which is yellow.
constexpr std::int32_t kCzerwony = 0x0000FF;
constexpr std::int32_t kZolty = 0x00FFFF;

bool jeden(std::int32_t rodzaj, std::initializer_list<std::int32_t> rodzaje)
{
    return std::find(rodzaje.begin(), rodzaje.end(), rodzaj) != rodzaje.end();
}

// The kinds without values of their own event: local areas, streets, the day rows, and the
// heading of a vehicle, which is made from no event at all.
bool bezWartosci(std::int32_t rodzaj)
{
    return jeden(rodzaj, {W::ObszarLokalny, W::PrzejazdUlica, W::NowyDzien, W::SumaDnia,
                          W::NaglowekPojazdu});
}

// For the plain number and date texts only. Texts in CP1250 go through velmo::fromCp1250, because
// Latin-1 reads some Polish letters as other signs (byte 0xB9 is "ą" in one and "¹" in the other).
QString latin(const QByteArray &b)
{
    return QString::fromLatin1(b);
}

// Date, and the time unless it is midnight.
QString dataCzas(TDateTime t)
{
    QString s = latin(Robocze::DataCzasTekst(t));
    if (s.endsWith(QStringLiteral(" 00:00:00")))
        s.chop(9);
    return s;
}

// Minutes as hours with hundredths ("1.50" for 90).
QString godziny(std::int64_t minuty)
{
    // The helper divides by 60 whatever the unit is, so minutes passed as seconds come out as
    // hours.
    return latin(Robocze::SekundyNaMinutyDziesietne(minuty));
}

// Metres between the two counter readings of a row. Callers check first that the row has an end;
// widening to 64 bits before the subtraction keeps it from overflowing.
std::int64_t dystans(const TRekEkran &w, const TKontekst &k)
{
    return std::int64_t(EVObliczenia::LicznikWgZrodla(w.Koniec, k.ZrodloLicznika))
           - EVObliczenia::LicznikWgZrodla(w.Start, k.ZrodloLicznika);
}

QString opis(const TRekEkran &w, const TKontekst &k)
{
    const TRekZdarzenie &s = w.Start;
    // A lambda, so the fuel change is read and formatted only for the kinds that show litres.
    auto litry = [&s]() -> QString { return latin(Robocze::LiczbaTekst1(s.ZmianaPaliwa())) + u'L'; };
    switch (w.Rodzaj) {
    case W::WejscieWl:
        if (w.Nazwa.isEmpty())
            return QStringLiteral("Linia ON: %1").arg(w.NumerWejscia);
        // The "ON" ending is needed only when OFF rows are listed too: an input named "Pompa"
        // reads "Pompa ON" with RowniezLinieOff and plain "Pompa" without it.
        return k.RowniezLinieOff ? w.Nazwa + QStringLiteral(" ON") : w.Nazwa;
    case W::WejscieWyl:
        return w.Nazwa.isEmpty() ? QStringLiteral("Linia OFF: %1").arg(w.NumerWejscia)
                                 : w.Nazwa + QStringLiteral(" OFF");
    case W::WyjazdZKraju: return QStringLiteral("Wyjazd z kraju");
    case W::WjazdDoKraju: return QStringLiteral("Wjazd do kraju");
    case W::Tankowanie: return QStringLiteral("Tankowanie ") + litry();
    case W::Ubytek: return QStringLiteral("Ubytek ") + litry();
    case W::TempMax: return QStringLiteral("Max Temp") + w.Nazwa;
    case W::TempMin: return QStringLiteral("Min Temp") + w.Nazwa;
    case W::Predkosc: return QStringLiteral("Max V %1").arg(s.Predkosc());
    case W::Obroty: return QStringLiteral("Max RPM %1").arg(s.Obroty());
    case W::PomiarOkresowy: return QStringLiteral("Pomiar okresowy");
    case W::Pomiar: return QStringLiteral("Pomiar");
    case W::Jazda: return QStringLiteral("Jazda");
    case W::Postoj: return QStringLiteral("Postój");
    case W::Zatrzymanie: return QStringLiteral("Zatrzymanie");
    case W::Obszar: return QStringLiteral(" -> ") + w.Nazwa;
    case W::ObszarLokalny: return QStringLiteral("L-> ") + w.Nazwa;
    case W::BrakDanych: return QStringLiteral("Brak danych");
    case W::PrzejazdUlica: return QStringLiteral(" -> Ulica");
    case W::NowyDzien: return QStringLiteral("Nowy dzień");
    case W::SumaDnia: return QStringLiteral("Podsumowanie dnia");
    case W::Uderzenie: return QStringLiteral("Uderzenie ") + w.Nazwa;
    case W::Komunikat:
        // The name callback may be unset; the cell then starts with the space and shows just the
        // message text.
        return (k.NazwaZdarzenia ? k.NazwaZdarzenia(s.KodZdarzenia()) : QString()) + u' '
               + velmo::fromCp1250(s.TekstZdarzenia());
    case W::NaglowekPojazdu: return QStringLiteral("Pojazd: ") + w.Uwaga;
    case W::AktywnoscKierowcy:
        return QStringLiteral("   Czynność: ") + velmo::fromCp1250(s.TekstZdarzenia());
    case W::Komponent: return w.Nazwa;
    case W::FakturaTankowania: return QStringLiteral("Faktura ") + litry() + w.Nazwa;
    default: return {};
    }
}

} // namespace

const std::array<TOpisKolumny, kLiczbaKolumn> &Kolumny()
{
    // Entries stand in the order of the Kolumna enum, since they are looked up by id. The last
    // number is the chooser item and must run over 0 to 20 without gaps or repeats: "Paliwo (can)"
    // has id 14 but item 7, which puts it right after "Paliwo" at item 6.
    static const std::array<TOpisKolumny, kLiczbaKolumn> k = {{
            {"Opis", 180, -1},       {"Początek", 120, 1},   {"Koniec", 120, 2},
            {"Czas", 90, 3},         {"Licznik km", 90, 4},  {"Dystans", 80, 5},
            {"Paliwo", 70, 6},       {"Wejścia", 100, 8},    {"Temp1", 60, 9},
            {"Temp2", 60, 10},       {"Napięcie", 60, 11},   {"Uwagi", 100, 12},
            {"Pozycja", 350, 13},    {"Kierowca", 150, 14},  {"Paliwo (can)", 70, 7},
            {"Motogodziny", 80, 15}, {"Do przeglądu", 80, 16}, {"Lp", 50, 0},
            {"Temp3", 60, 17},       {"Temp4", 60, 18},      {"Temp5", 60, 19},
            {"Temp6", 60, 20},
    }};
    return k;
}

const std::array<int, kLiczbaKolumn> &KolejnoscDomyslna()
{
    // The index is the place in the grid and the value is the column id. Each id must appear once:
    // "Lp" (17) stands second, and Temp3 to Temp6 (18 to 21) follow Temp2 (9).
    static const std::array<int, kLiczbaKolumn> k
            = {0, 17, 1, 2, 3, 4, 5, 15, 16, 6, 14, 7, 8, 9, 18, 19, 20, 21, 10, 11, 12, 13};
    return k;
}

velmo::ColumnOrderSpec KolejnoscKolumn()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    s.idCount = kLiczbaKolumn;
    s.places = kLiczbaKolumn + 1;
    s.defaultOrder.assign(KolejnoscDomyslna().begin(), KolejnoscDomyslna().end());
    s.linesWritten = kLiczbaKolumn;
    // These are the default widths in id order, not the ones saved by ZapiszSzerokosci.
    for (const TOpisKolumny &o : Kolumny())
        s.widths.push_back(o.szerokosc);
    // templates keep the order as "KKol0".."KKol21"
    s.templatePrefix = QStringLiteral("KKol");
    s.templateElements = kLiczbaKolumn;
    return s;
}

void PrzygotujWyborKolumn(velmo::ColumnChoice &wybor)
{
    wybor.Wyczysc();
    wybor.NazwaPliku = QString::fromLatin1(kPlikWyboruKolumn);
    // The table is in id order but the chooser needs item order, so titles are first dropped into
    // their item's slot and then added from slot 0 up. "Lp", id 17, is added first this way. An
    // item above 20 would write past the array.
    std::array<const char *, kLiczbaKolumn - 1> pozycje{};
    for (const TOpisKolumny &o : Kolumny())
        if (o.pozycjaWyboru >= 0)
            pozycje[std::size_t(o.pozycjaWyboru)] = o.tytul;
    for (const char *t : pozycje)
        wybor.DodajKolumne(QString::fromUtf8(t));
    wybor.Wczytaj();
}

std::vector<int> CzytajSzerokosci()
{
    std::vector<int> w;
    for (const TOpisKolumny &o : Kolumny())
        w.push_back(o.szerokosc);
    QFile f(velmo::programPath(QString::fromLatin1(kPlikSzerokosci)));
    if (!f.open(QIODevice::ReadOnly))
        return w;
    // The defaults are already in place, so a line only overwrites its own id. Trimming removes
    // the "\r" that ZapiszSzerokosci writes. With the lines "200", "abc" and "0" the first three
    // widths are 200, 120 and 120.
    const QList<QByteArray> linie = f.readAll().split('\n');
    for (int i = 0; i < kLiczbaKolumn && i < linie.size(); ++i) {
        bool ok = false;
        const int v = linie[i].trimmed().toInt(&ok);
        if (ok && v > 0)
            w[std::size_t(i)] = v;
    }
    return w;
}

bool ZapiszSzerokosci(const std::vector<int> &szerokosci)
{
    QByteArray text;
    for (int i = 0; i < kLiczbaKolumn; ++i) {
        // A list that is too short is filled up with defaults, so the file gets its 22 lines and
        // the line number stays the column id.
        const int v = i < int(szerokosci.size()) ? szerokosci[std::size_t(i)]
                                                 : Kolumny()[std::size_t(i)].szerokosc;
        text += QByteArray::number(v) + "\r\n";
    }
    return Robocze::ZapiszPlikCaly(velmo::programPath(QString::fromLatin1(kPlikSzerokosci)), text);
}

TKomorka TekstKomorki(int kolumna, const TRekEkran *wiersz, const TKontekst &k)
{
    TKomorka c;
    // Must come before the table is indexed below. An id out of range is shown as the description
    // column.
    if (kolumna < 0 || kolumna >= kLiczbaKolumn)
        kolumna = Opis;
    if (!wiersz) {
        c.Tekst = QString::fromUtf8(Kolumny()[std::size_t(kolumna)].tytul);
        c.Tlo = kTloTytulu;
        c.KolorTekstu = velmo::kKolorBialy;
        return c;
    }
    const TRekEkran &w = *wiersz;
    const TRekZdarzenie &s = w.Start;
    const std::int32_t r = w.Rodzaj;
    const bool dzien = r == W::NowyDzien || r == W::SumaDnia;
    // The row's own colours come first; the Czas and Uwagi cases may replace them for their cell
    // alone.
    c.Tlo = w.Tlo;
    c.KolorTekstu = w.KolorTekstu;
    // a vehicle's heading shows its name and nothing else
    if (r == W::NaglowekPojazdu && kolumna != Opis)
        return c;
    switch (kolumna) {
    case Opis:
        c.Tekst = Robocze::TekstUI(opis(w, k));
        break;
    case Poczatek:
        // Day rows read as weekday and date. For other rows dataCzas has cut off a midnight time,
        // and the length test below knows the short text by its size and puts hours and minutes
        // back.
        c.Tekst = dzien ? velmo::fromCp1250(Robocze::NazwaDniaTygodnia(s.Czas())) + u' '
                                  + latin(Robocze::DataTekst(s.Czas()))
                        : dataCzas(s.Czas());
        // a start at midnight still reads as a time
        if (c.Tekst.size() < 15)
            c.Tekst += QStringLiteral(" 00:00");
        break;
    case Koniec:
        // A time of zero stands for no end and leaves the cell blank.
        if (!dzien && w.Koniec.Czas() > 0)
            c.Tekst = dataCzas(w.Koniec.Czas());
        break;
    case Czas:
        // a day's summary keeps the day's drive time; a day without drives shows nothing
        if (r == W::SumaDnia) {
            if (EV_PrzejazdyDni::CzasJazdyDnia(w) > 0)
                c.Tekst = latin(Robocze::CzasTrwaniaTekst(EV_PrzejazdyDni::CzasJazdyDnia(w)));
        } else if (w.MaKoniec()) {
            c.Tekst = latin(Robocze::CzasTrwaniaTekst(w.Koniec.Czas() - s.Czas()));
            // An area row whose stay went outside the temperature limits gets the time below and
            // above them added, and its duration cell turns yellow on red. The stays are in
            // minutes, the helper takes seconds, hence the factor 60.
            if (r == W::Obszar && (w.PobytPonizejMin > 0 || w.PobytPowyzejMax > 0)) {
                if (w.PobytPonizejMin > 0)
                    c.Tekst += QStringLiteral(" [TMin:")
                               + latin(Robocze::SekundyTekstKrotki(w.PobytPonizejMin * 60)) + u']';
                if (w.PobytPowyzejMax > 0)
                    c.Tekst += QStringLiteral(" [TMax:")
                               + latin(Robocze::SekundyTekstKrotki(w.PobytPowyzejMax * 60)) + u']';
                c.Tlo = kCzerwony;
                c.KolorTekstu = kZolty;
            }
        }
        break;
    case LicznikKm:
        if (!bezWartosci(r)) {
            const std::int32_t l = EVObliczenia::LicznikWgZrodla(s, k.ZrodloLicznika);
            // A counter of zero counts as no reading and stays blank, while 1 to 999 metres show
            // "0".
            if (l != 0)
                c.Tekst = QString::number(l / 1000);
        }
        break;
    case Dystans:
        // A day summary needs no end of its own, as its distance comes from the day's total. The
        // listed kinds need an end, and other kinds, such as stops and refuelling, stay blank.
        if ((r == W::SumaDnia && EV_PrzejazdyDni::DystansDnia(w) != 0)
            || (w.MaKoniec()
                && jeden(r, {W::WejscieWl, W::WejscieWyl, W::WyjazdZKraju, W::WjazdDoKraju,
                             W::Jazda, W::Obszar, W::PrzejazdUlica, W::Komponent}))) {
            const std::int64_t d = r == W::SumaDnia ? EV_PrzejazdyDni::DystansDnia(w) : dystans(w, k);
            // Both forms cut and do not round: 12999 metres give "12" in whole kilometres and
            // "12.9" otherwise.
            c.Tekst = k.CaleKm ? QString::number(d / 1000)
                               : QString::number(d / 1000) + u'.'
                                         + QString::number((d % 1000) / 100);
        }
        break;
    case Paliwo:
        if (!bezWartosci(r))
            c.Tekst = latin(Robocze::LiczbaTekst1(s.Paliwo()));
        break;
    case Wejscia:
        if (!dzien) {
            // Bit 0 reads as "ACC" and the rest by number: with bit 0 set and inputs 3 and 5 on,
            // the text is "ACC 3 5 " with its closing space.
            if (s.Wejscia() & 1u)
                c.Tekst = QStringLiteral("ACC ");
            for (int n = 2; n <= 12; ++n)
                if (s.Wejscie(n))
                    c.Tekst += QString::number(n) + u' ';
        }
        break;
    case Temp1:
        if (!bezWartosci(r))
            c.Tekst = QString::number(s.Temperatura1());
        break;
    case Temp2:
        if (!bezWartosci(r))
            c.Tekst = QString::number(s.Temperatura2());
        break;
    case Napiecie:
        if (!bezWartosci(r))
            c.Tekst = QString::number(s.NapiecieVM(), 'g', 3);
        break;
    case Uwagi:
        c.Tekst = w.Uwaga;
        if (!dzien) {
            // Zero means that the remark has no colour of its own, so the row's colour stays.
            if (w.KolorUwagi != 0)
                c.KolorTekstu = w.KolorUwagi;
            if (w.TloUwagi != 0)
                c.Tlo = w.TloUwagi;
        }
        break;
    case Pozycja:
        if (!dzien && r != W::Jazda)
            c.Tekst = w.Lokalizacja;
        break;
    case Kierowca:
        c.Tekst = w.Kierowcy;
        break;
    case PaliwoCan:
        // The factor 10000 takes fuel counter steps of 0.1 litre and metres to litres per 100 km:
        // 300 steps over 100000 metres are 30 litres over 100 km, "30L/100km". A distance of zero
        // or below gives no text, which also keeps the division valid.
        if (r == W::Jazda && w.MaKoniec()) {
            const std::int64_t d = dystans(w, k);
            const std::int64_t f = std::int64_t(w.Koniec.LicznikPaliwa()) - s.LicznikPaliwa();
            if (d > 0)
                c.Tekst = QString::number(double(f) * 10000.0 / double(d), 'g', 2)
                          + QStringLiteral("L/100km");
        }
        break;
    case Motogodziny:
        if (!bezWartosci(r))
            c.Tekst = godziny(s.Motogodziny());
        break;
    case DoPrzegladu:
        // The test also keeps the modulo below from dividing by zero. The interval counts engine
        // hours when the row has at least one minute of them, otherwise kilometres: interval 15000
        // at 47000 km leaves 15000 - 2000 = 13000.
        if (k.InterwalPrzegladu >= 1) {
            const std::int64_t i = k.InterwalPrzegladu;
            const std::int64_t m = s.Motogodziny();
            if (m >= 1) {
                // Started hours are dropped: 62000 minutes are 1033 hours, and with interval 500
                // and no correction 500 - 33 = 467 remain. The correction is added after the
                // modulo, so it moves the result and not the cycle.
                const std::int64_t pozostalo = i + k.KorektaPrzegladu - (m / 60) % i;
                c.Tekst = godziny(pozostalo * 60);
            } else {
                const std::int64_t km = EVObliczenia::LicznikWgZrodla(s, k.ZrodloLicznika) / 1000;
                c.Tekst = QString::number(i + k.KorektaPrzegladu - km % i);
            }
        }
        break;
    case Lp:
        if (r == W::Jazda || r == W::Postoj || r == W::Zatrzymanie)
            c.Tekst = QString::number(w.Lp);
        break;
    case Temp3:
    case Temp4:
    case Temp5:
    case Temp6:
        // One expression serves four columns, so their ids must stay consecutive like the signed
        // bytes in the record: Temp5 reads the byte at offset 2 from the first.
        if (!bezWartosci(r))
            c.Tekst = QString::number(
                    s.czytaj<std::int8_t>(TRekZdarzenie::kOffsetTemperatura3 + (kolumna - Temp3)));
        break;
    default:
        break;
    }
    return c;
}

} // namespace EV_PrzejazdyKomorki
