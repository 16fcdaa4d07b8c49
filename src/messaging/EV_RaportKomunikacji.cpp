/*
 * Builds the communication report of chosen vehicles for a period: messages from the server merged
 * with coded status events, and the figures of the periods spent in each status. Wyznacz drives
 * it. It reads the messages once, then for each vehicle loads the events, merges both into Wiesze
 * rows and measures the periods, and at the end groups the summaries of all vehicles under
 * headings. The free functions turn the results into cell texts, filter, expand and sort them.
 * Rows refer to each other by Klucz and by position, so the order of Podsumowania carries meaning:
 * a heading is followed by its summaries.
 */
#include "messaging/EV_RaportKomunikacji.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "maps/CacheGeo.h"
#include "messaging/KomRQ2_Panel.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"
#include "server/DostepXML.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

using R = TRekZdarzenie;

namespace RaportKomunikacji {

// Splits a message text by its separators. With id below 1 "Trasa#Jan|Jedź|dalej" gives the topic
// "Trasa", the operator "Jan" and the content "Jedź dalej"; with a higher id "Awaria|Stoję" gives
// the topic "Awaria", the content "Stoję" and the fixed operator "Kierowca". Missing parts get
// default texts, and without a bar the whole text is the content.
TTekstyWiadomosci TekstyWiadomosci(std::int32_t id, const QString &tr)
{
    TTekstyWiadomosci t;
    qsizetype bar = -1;
    if (id < 1) {
        t.Status = QString::fromUtf8(kDoPojazdu);
        const qsizetype hash = tr.indexOf(QLatin1Char('#'));
        t.Temat = hash >= 0 ? tr.left(hash) : QStringLiteral("Brak tematu");
        // The search starts behind the hash, so a bar inside the topic does not end the operator:
        // "A|B#Jan|x" still has the topic "A|B" and the operator "Jan".
        bar = tr.indexOf(QLatin1Char('|'), hash >= 0 ? hash + 1 : 0);
        if (bar < 0)
            t.Operator = QStringLiteral("Operator");
        else if (hash >= 0)
            t.Operator = tr.mid(hash + 1, bar - hash - 1);
        else
            t.Operator = tr.left(bar);
    } else {
        t.Status = QString::fromUtf8(kZPojazdu);
        bar = tr.indexOf(QLatin1Char('|'));
        t.Temat = bar >= 0 ? tr.left(bar) : QStringLiteral("Brak tematu");
        t.Operator = QStringLiteral("Kierowca");
    }
    t.Tresc = bar >= 0 ? tr.mid(bar + 1) : tr;
    // Only the first separating bar was consumed; further ones are part of the content and become
    // spaces.
    t.Tresc.replace(QLatin1Char('|'), QLatin1Char(' '));
    return t;
}

// Takes the first of the three counters that is not zero, and 0 when all are. Callers divide by
// 1000 to get the kilometres they show.
std::int32_t LicznikDystansu(const TRekZdarzenie &r)
{
    if (r.Licznik1() != 0)
        return r.Licznik1();
    if (r.Licznik2() != 0)
        return r.Licznik2();
    return r.Licznik3();
}

// Units are not padded, and days appear only when there are any: 93784 s is 1 day and 7384 s, so
// "1d2h3m4s", while 59 s gives "0h0m59s". Zero and negative times give "0s".
QString TekstCzasu(std::int32_t seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0s");
    const int days = seconds / 86400;
    const int rest = seconds % 86400;
    QString t = QStringLiteral("%1h%2m%3s").arg(rest / 3600).arg(rest % 3600 / 60).arg(rest % 60);
    if (days > 0)
        t.prepend(QStringLiteral("%1d").arg(days));
    return t;
}

namespace {

// Zero and negative values leave the cell blank, so a table of mostly empty counters stays
// readable.
QString liczba(std::int32_t v)
{
    return v > 0 ? QString::number(v) : QString();
}

// The test is on the unrounded value: 0 gives a blank cell, but 0.04 with the suffix "L" gives
// "0.0L".
QString ulamek(double v, const char *suffix)
{
    return v > 0 ? QString::asprintf("%.1f", v) + QLatin1String(suffix) : QString();
}

} // namespace

// The column numbers follow the order of NaglowkiWiadomosci(); a column added to one must be added
// to the other. The counter is shown only for status rows (Rodzaj 1), since messages carry none,
// and an unknown column gives an empty text.
QString TekstKomorkiWiadomosci(const TMsgRec &r, int kolumna)
{
    switch (kolumna) {
    case 0:
        return r.Pojazd;
    case 1:
        return QString::fromLatin1(Robocze::DataCzasTekst(r.Czas));
    case 2:
        return r.Status;
    case 3:
        return r.Rodzaj == 1 ? QString::number(r.Licznik) : QString();
    case 4:
        return r.Miejsce;
    case 5:
        return r.Operator;
    case 6:
        return r.Temat;
    case 7:
        return r.Tresc;
    default:
        return {};
    }
}

// One table shows three kinds of row, and the columns follow NaglowkiStanow(). The first column
// holds the label in a heading, the vehicle in a summary and nothing in a period; start, end and
// starting counter appear only in periods. The remaining figures are filled for all kinds, with
// zero mostly shown as blank.
QString TekstKomorkiStanu(const TStateRec &r, int kolumna)
{
    const bool okres = r.Rodzaj == TStateRec::Okres;
    switch (kolumna) {
    case 0:
        return r.Rodzaj == TStateRec::Naglowek ? r.Etykieta : okres ? QString() : r.Pojazd;
    case 1:
        return okres ? QString() : liczba(r.Liczba);
    case 2:
        return okres ? QString::fromLatin1(Robocze::DataCzasTekst(r.Poczatek)) : QString();
    case 3:
        return okres ? QString::fromLatin1(Robocze::DataCzasTekst(r.Koniec)) : QString();
    case 4:
        return okres ? QString::number(r.LicznikPoczatku) : QString();
    case 5:
        return r.Miejsce;
    case 6:
        return TekstCzasu(r.Czas);
    case 7:
        return TekstCzasu(r.CzasJazdy);
    case 8:
        return r.Dystans > 0 ? QString::number(r.Dystans) + QStringLiteral("km") : QString();
    case 9:
        return ulamek(r.Zatankowano, "L");
    case 10:
        return ulamek(r.Ubylo, "L");
    case 11:
        return liczba(r.LiczbaTankowan);
    case 12:
        return liczba(r.LiczbaUbytkow);
    case 13:
        return ulamek(r.Zuzycie, "");
    case 14:
        return ulamek(r.SrednieZuzycie, "");
    case 15:
        return ulamek(r.VMax, "km/h");
    case 16:
        return ulamek(r.VSrednia, "km/h");
    case 17:
        return liczba(r.LiczbaPrzekroczenV);
    case 18:
        return liczba(r.ObrotyMax);
    case 19:
        return liczba(r.LiczbaPrzekroczenObrotow);
    case 20:
        return liczba(r.LiczbaZanikowZasilania);
    default:
        return {};
    }
}

const std::vector<QString> &NaglowkiWiadomosci()
{
    static const std::vector<QString> h
            = {QStringLiteral("Pojazd"),  QStringLiteral("Data"),    QStringLiteral("Status"),
               QStringLiteral("Licznik"), QStringLiteral("Miejsce"), QStringLiteral("Operator"),
               QStringLiteral("Temat"),   QStringLiteral("Treść")};
    return h;
}

const std::vector<QString> &NaglowkiStanow()
{
    static const std::vector<QString> h = {QStringLiteral("Status"),
                                           QStringLiteral("Liczba"),
                                           QStringLiteral("Początek"),
                                           QStringLiteral("Koniec"),
                                           QStringLiteral("Licznik"),
                                           QStringLiteral("Lokalizacja"),
                                           QStringLiteral("Czas"),
                                           QStringLiteral("Czas jazdy"),
                                           QStringLiteral("Dystans"),
                                           QStringLiteral("Zatankowano"),
                                           QStringLiteral("Ubyło"),
                                           QStringLiteral("Liczba tankowań"),
                                           QStringLiteral("Liczba ubytków"),
                                           QStringLiteral("Zużycie"),
                                           QStringLiteral("Średnie zużycie"),
                                           QStringLiteral("V maks."),
                                           QStringLiteral("V śr."),
                                           QStringLiteral("l. przekr. V"),
                                           QStringLiteral("Obroty maks."),
                                           QStringLiteral("l. przekr. obrotów"),
                                           QStringLiteral("l. zanik. zasil")};
    return h;
}

} // namespace RaportKomunikacji

namespace {

namespace RK = RaportKomunikacji;

// Times are counted in days, hence the factor 86400. Rounding matters: a difference of one minute
// may come out as 59.9999999 s, which truncation would turn into 59.
std::int32_t sekundy(TDateTime a, TDateTime b)
{
    return static_cast<std::int32_t>(std::llround((b - a) * 86400.0));
}

// Message and event times compare by the second: a message's time is read from its text, an
// event's from the record, and the same moment may differ in the last bits of the double.
std::int64_t sekunda(TDateTime t)
{
    return std::llround(t * 86400.0);
}

// Distance is in kilometres and driving time in seconds: 90 km in 5400 s is 90 / 5400 * 3600 = 60
// km/h. Consumption is per 100 km: 27 over 300 km gives 9. A zero divisor gives 0, which the cells
// show as blank.
void policzSrednie(TStateRec &r)
{
    r.VSrednia = r.CzasJazdy > 0 ? double(r.Dystans) / r.CzasJazdy * 3600.0 : 0;
    r.SrednieZuzycie = r.Dystans > 0 ? r.Zuzycie * 100.0 / r.Dystans : 0;
}

// Adds up the counts and sums and keeps the larger of the maxima. The averages are left alone
// because they cannot be added; they must be computed again from the sums, which zakoncz does once
// everything has been added.
void dodajFigury(TStateRec &cel, const TStateRec &z)
{
    cel.Liczba += z.Liczba;
    cel.Czas += z.Czas;
    cel.CzasJazdy += z.CzasJazdy;
    cel.Dystans += z.Dystans;
    cel.Zatankowano += z.Zatankowano;
    cel.Ubylo += z.Ubylo;
    cel.LiczbaTankowan += z.LiczbaTankowan;
    cel.LiczbaUbytkow += z.LiczbaUbytkow;
    cel.LiczbaPrzekroczenV += z.LiczbaPrzekroczenV;
    cel.LiczbaPrzekroczenObrotow += z.LiczbaPrzekroczenObrotow;
    cel.LiczbaZanikowZasilania += z.LiczbaZanikowZasilania;
    cel.Zuzycie += z.Zuzycie;
    cel.VMax = std::max(cel.VMax, z.VMax);
    cel.ObrotyMax = std::max(cel.ObrotyMax, z.ObrotyMax);
}

// Closes a summary or a heading after its last dodajFigury. What belongs to a single period is
// wiped, and the averages come from the finished sums. A summary whose periods were all too short
// to measure still counts as 1.
void zakoncz(TStateRec &r)
{
    r.Liczba = std::max(r.Liczba, 1);
    r.Poczatek = r.Koniec = 0;
    r.Miejsce.clear();
    r.LicznikPoczatku = 0;
    policzSrednie(r);
}

// The figures of the events [a, b] of the list (at least two).
TStateRec figuryOkresu(const std::vector<R> &list, std::size_t a, std::size_t b)
{
    TStateRec f;
    const R &first = list[a];
    const R &last = list[b];
    // The subtraction comes before the division: from 12900 to 13100 is 200, so 0 km, whereas
    // dividing first would give 13 - 12 = 1 km.
    f.Dystans = (RK::LicznikDystansu(last) - RK::LicznikDystansu(first)) / 1000;
    f.Czas = sekundy(first.Czas(), last.Czas());
    f.LicznikPoczatku = RK::LicznikDystansu(first) / 1000;
    f.Poczatek = first.Czas();
    f.Koniec = last.Czas();
    bool jazda = false;
    TDateTime poczatekJazdy = 0;
    for (std::size_t i = a; i <= b; ++i) {
        const R &r = list[i];
        const std::uint32_t fl = r.Flagi1();
        // The flags are tested independently, so one event can raise several counters.
        if (fl & (1u << R::F1_Tankowanie)) {
            ++f.LiczbaTankowan;
            f.Zatankowano += r.ZmianaPaliwa();
        }
        if (fl & (1u << R::F1_Ubytek)) {
            ++f.LiczbaUbytkow;
            f.Ubylo += r.ZmianaPaliwa();
        }
        if (fl & (1u << R::F1_PrzekroczeniePredkosci))
            ++f.LiczbaPrzekroczenV;
        if (fl & (1u << R::F1_Obroty))
            ++f.LiczbaPrzekroczenObrotow;
        if (fl & (1u << R::F1_ZanikZasilania))
            ++f.LiczbaZanikowZasilania;
        f.VMax = std::max(f.VMax, double(r.Predkosc()));
        f.ObrotyMax = std::max(f.ObrotyMax, r.Obroty());
        // Driving time is measured between changes of the flag, not summed per event: with the
        // flag set at 10:00 and 10:05 and clear at 10:20, the stretch is 10:00 to 10:20, or 1200
        // s.
        const bool j = (fl & (1u << R::F1_Jazda)) != 0;
        if (j && !jazda)
            poczatekJazdy = r.Czas();
        else if (!j && jazda)
            f.CzasJazdy += sekundy(poczatekJazdy, r.Czas());
        jazda = j;
    }
    // A drive still going on at the end of the period has no closing event, so it is counted up to
    // the last one.
    if (jazda)
        f.CzasJazdy += sekundy(poczatekJazdy, last.Czas());
    // The fuel counter is in tenths, so a difference of 125 gives 12.5.
    f.Zuzycie = (last.LicznikPaliwa() - first.LicznikPaliwa()) / 10.0;
    // Each measured period counts as one, so adding them makes Liczba of a summary the number of
    // its periods.
    f.Liczba = 1;
    policzSrednie(f);
    return f;
}

} // namespace

// Fills in the services the caller left empty with the program's own; those that were given stay
// untouched.
TRaportKomunikacji::TRaportKomunikacji(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{
    // The global object is looked up at each call rather than here, so the report may be built
    // before it exists. Without it the request counts as not sent.
    if (!m_uslugi.odbierz)
        m_uslugi.odbierz = [](TDateTime od, TDateTime do_, QByteArray &text) {
            return ODostepXML ? ODostepXML->OdbierzKomunikatyRQ1(od, do_, text)
                              : StatusXML::NieWyslane;
        };
    // Without the cache the number itself stands in for the name, here and for event names, so
    // rows are still told apart.
    if (!m_uslugi.nazwaPojazdu)
        m_uslugi.nazwaPojazdu = [](std::int32_t sn) {
            return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
        };
    if (!m_uslugi.nazwaZdarzenia)
        m_uslugi.nazwaZdarzenia = [](std::int32_t code) {
            return OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(code) : QString::number(code);
        };
    if (!m_uslugi.adres)
        m_uslugi.adres = [](double dlugosc, double szerokosc) {
            const TRekAdresPozycji a = cacheGeoGlowny().AdresZWspolrzednych(dlugosc, szerokosc);
            return QStringLiteral("%1, %2, %3").arg(a.Kraj, a.Miasto, a.Ulica);
        };
    if (!m_uslugi.zdarzenia) {
        // The reader is created only for the default service. The lambda holds this and uses
        // m_odczyt, so it works only as long as this object lives at the same address.
        m_odczyt = std::make_unique<TOEV_Odczyt>();
        m_uslugi.zdarzenia = [this](std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay,
                                    std::vector<TRekZdarzenie> &list) {
            m_odczyt->WczytajZCache(sn, firstDay, lastDay);
            // Swapping hands over the events without copying them; the reader is left with the
            // caller's old list.
            list.swap(m_odczyt->Zdarzenia);
        };
    }
}

TRaportKomunikacji::~TRaportKomunikacji() = default;

QString TRaportKomunikacji::miejsce(const TRekZdarzenie &r) const
{
    return m_uslugi.adres(r.Dlugosc(), r.Szerokosc());
}

// Rebuilds all four result lists from nothing, so indices and references into earlier results are
// void after a call. The returned value is the status of the message request. Even when that
// failed, the status rows and periods from the events are still built, and only the messages are
// missing.
int TRaportKomunikacji::Wyznacz(const std::vector<std::int32_t> &sns, TDateTime s, TDateTime e)
{
    Wiadomosci.clear();
    Wiersze.clear();
    Podsumowania.clear();
    Okresy.clear();

    QByteArray text;
    const int status = m_uslugi.odbierz(s, s, text);
    if (status == StatusXML::OK)
        czytajWiadomosci(text, sns, s, e);

    // the messages of each vehicle in the server's order
    std::unordered_map<std::int32_t, std::vector<std::size_t>> wgPojazdu;
    // Positions are stored instead of copies, so Wiadomosci must not be reordered or extended
    // until every vehicle has been merged.
    for (std::size_t i = 0; i < Wiadomosci.size(); ++i)
        wgPojazdu[Wiadomosci[i].SN].push_back(i);

    TStateArray podsumowania;
    std::vector<std::size_t> statusy;
    for (std::int32_t sn : sns) {
        const QString nazwa = m_uslugi.nazwaPojazdu(sn);
        m_lista.clear();
        m_uslugi.zdarzenia(sn, velmo::dayNumber(s), velmo::dayNumber(e), m_lista);
        // Both steps work on m_lista itself, so they have to be finished before positions in it
        // are collected in statusy; an event inserted later would shift them.
        EVObliczenia::OznaczZmianyIdentyfikatorow(m_lista);
        if (s > 0)
            EVObliczenia::WstawGraniceOkresu(m_lista, s, e);
        statusy.clear();
        for (std::size_t i = 0; i < m_lista.size(); ++i) {
            const R &r = m_lista[i];
            // Only coded events strictly before e count as status changes. They are collected in
            // list order, which the walks in scal and okresy depend on.
            if (r.Flaga1(R::F1_Kodowane) && r.Czas() < e)
                statusy.push_back(i);
        }
        // the periods end with the report's end: the events of e's day after e are not walked
        const auto koniec = std::upper_bound(m_lista.begin(), m_lista.end(), e,
                                             [](TDateTime t, const R &r) { return t < r.Czas(); });
        // A vehicle without messages gets this shared empty list, so scal needs no special case
        // and still writes its status rows.
        static const std::vector<std::size_t> brak;
        const auto it = wgPojazdu.find(sn);
        // The merge takes every collected status, while the periods get a count of events: koniec
        // is the position behind the last event not later than e, so one exactly at e still
        // belongs to the final period.
        scal(nazwa, m_lista, statusy, it == wgPojazdu.end() ? brak : it->second);
        okresy(sn, nazwa, m_lista, std::size_t(koniec - m_lista.begin()), statusy, podsumowania);
    }
    // A label can occur for several vehicles, so headings can be formed only when all summaries
    // are there.
    naglowki(podsumowania);
    m_lista.clear();
    return status;
}

// Turns the server's answer into rows of Wiadomosci, keeping the order of its blocks, which the
// merge later relies on.
void TRaportKomunikacji::czytajWiadomosci(const QByteArray &text,
                                          const std::vector<std::int32_t> &sns, TDateTime s,
                                          TDateTime e)
{
    // The set makes the check of each block quick, and a vehicle listed twice in sns does not
    // double its messages.
    const std::unordered_set<std::int32_t> wybrane(sns.begin(), sns.end());
    std::unordered_map<std::int32_t, QString> nazwy;
    for (const KomRQ2::TBlokRQK &b : KomRQ2::CzytajOdpowiedz(text)) {
        // Blocks without a vehicle number, text or time cannot be placed in the report and are
        // dropped, as are those of vehicles not chosen.
        if (b.SN <= 0 || b.TR.isEmpty() || b.CZ == 0 || !wybrane.contains(b.SN))
            continue;
        // Both ends are excluded: a message exactly at s or at e is left out.
        if (!(s < b.CZ && b.CZ < e))
            continue;
        // The names are kept for the length of this call, so the service is asked once per vehicle
        // and not once per message.
        auto n = nazwy.find(b.SN);
        if (n == nazwy.end())
            n = nazwy.emplace(b.SN, m_uslugi.nazwaPojazdu(b.SN)).first;
        const RK::TTekstyWiadomosci t = RK::TekstyWiadomosci(b.ID, b.TR);
        TMsgRec r;
        r.Pojazd = n->second;
        r.SN = b.SN;
        r.Czas = b.CZ;
        // 0 marks a message and 1 a status row; the filter and the counter cell tell them apart by
        // this value.
        r.Rodzaj = 0;
        r.Status = t.Status;
        r.Temat = t.Temat;
        r.Operator = t.Operator;
        r.Tresc = t.Tresc;
        Wiadomosci.push_back(std::move(r));
    }
}

// Merges a vehicle's status events and messages into Wiersze by time; both must come in ascending
// order. With statuses at 10:00 and 12:00 and messages at 11:00 and 12:00 the rows are status
// 10:00, message 11:00, status 12:00; the message of 12:00 is covered by the status.
void TRaportKomunikacji::scal(const QString &nazwa, const std::vector<TRekZdarzenie> &list,
                              const std::vector<std::size_t> &statusy,
                              const std::vector<std::size_t> &wiadomosci)
{
    std::size_t k = 0;
    const auto wierszStatusu = [&](const R &r) {
        TMsgRec w;
        w.Pojazd = nazwa;
        w.SN = r.SN();
        w.Czas = r.Czas();
        // Event texts are stored in code page 1250 and must be converted, or Polish letters would
        // be garbled.
        w.Status = velmo::fromCp1250(r.TekstZdarzenia());
        w.Rodzaj = 1;
        w.Licznik = RK::LicznikDystansu(r) / 1000;
        w.Miejsce = miejsce(r);
        Wiersze.push_back(std::move(w));
    };
    for (std::size_t m : wiadomosci) {
        const TMsgRec &msg = Wiadomosci[m];
        const std::int64_t t = sekunda(msg.Czas);
        // Statuses from before the message go first. The comparison is strict, so one in the same
        // second stays at k for the test below, and further messages of that second are skipped
        // against it too.
        while (k < statusy.size() && sekunda(list[statusy[k]].Czas()) < t)
            wierszStatusu(list[statusy[k++]]);
        // a message at the very moment of a status change is the driver's report of it: the
        // status row stands for both
        if (k < statusy.size() && sekunda(list[statusy[k]].Czas()) == t)
            continue;
        Wiersze.push_back(msg);
    }
    // Writes the statuses later than the last message, or all of them when there were no messages.
    while (k < statusy.size())
        wierszStatusu(list[statusy[k++]]);
}

// Measures the periods of each status. Every code gets its own walk through the first koniec
// events: a period opens at a status event with a new text and ends just before the next one of
// that code with another text, or at the last event. With texts A, A, B at positions 2, 5, 9 and
// koniec 12, the periods are 2 to 8 for A and 9 to 11 for B. Each is added to the summary of its
// text, and events of other codes do not interrupt it.
void TRaportKomunikacji::okresy(std::int32_t sn, const QString &nazwa,
                                const std::vector<TRekZdarzenie> &list, std::size_t koniec,
                                const std::vector<std::size_t> &statusy, TStateArray &podsumowania)
{
    // the distinct codes in order of first appearance
    std::vector<TKeidInfo> kody;
    for (std::size_t i : statusy) {
        const std::int32_t kod = list[i].KodZdarzenia();
        auto it = std::find_if(kody.begin(), kody.end(),
                               [kod](const TKeidInfo &k) { return k.Kod == kod; });
        if (it == kody.end()) {
            TKeidInfo k;
            k.Kod = kod;
            kody.push_back(k);
            it = kody.end() - 1;
        }
        ++it->Liczba;
    }
    // All vehicles append to the same array; this marks where the summaries of the present one
    // begin, so that only they are closed at the end.
    const std::size_t pierwsze = podsumowania.size();
    QHash<QString, std::size_t> wgKlucza;
    for (const TKeidInfo &k : kody) {
        const QString nazwaZdarzenia = m_uslugi.nazwaZdarzenia(k.Kod);
        // An empty text means that no period is open, as before the first status of the code.
        QString biezacy;
        std::size_t poczatek = 0;
        // The summary is remembered by position, because a reference would dangle when the array
        // grows.
        std::size_t podsumowanie = 0;
        const auto zamknij = [&](std::size_t ostatni) {
            // Written as an addition, since the positions are unsigned and a difference could
            // wrap. A period from 4 to 4 is skipped, one from 4 to 5 is measured.
            if (biezacy.isEmpty() || ostatni < poczatek + 1)
                return; // a period of fewer than two events adds nothing
            TStateRec f = figuryOkresu(list, poczatek, ostatni);
            TStateRec &p = podsumowania[podsumowanie];
            dodajFigury(p, f);
            f.Rodzaj = TStateRec::Okres;
            f.Miejsce = miejsce(list[poczatek]);
            // The key ties the period to its summary; ListaStanow finds the rows to unfold by it.
            f.Klucz = p.Klucz;
            f.Pojazd = p.Pojazd;
            f.Kod = p.Kod;
            f.Etykieta = p.Etykieta;
            f.SN = sn;
            Okresy.push_back(std::move(f));
        };
        // Because statusy is ascending, one index moving along with i tells whether an event is a
        // status, without any searching.
        std::size_t j = 0; // the next status event of the walk
        for (std::size_t i = 0; i < koniec; ++i) {
            const bool jestStatusem = j < statusy.size() && statusy[j] == i;
            if (jestStatusem)
                ++j;
            if (!jestStatusem || list[i].KodZdarzenia() != k.Kod)
                continue;
            const QString tekst = velmo::fromCp1250(list[i].TekstZdarzenia());
            // A repeated text continues the running period instead of splitting it.
            if (tekst == biezacy)
                continue;
            // The event that brings the new text starts the next period and is not part of the old
            // one. An open period began earlier, so i - 1 cannot fall below zero.
            if (!biezacy.isEmpty())
                zamknij(i - 1);
            biezacy = tekst;
            // The key includes the vehicle and the label does not: "Praca:Postój:17" is one
            // vehicle's summary, while "Praca: Postój" is shared by vehicles and forms the
            // heading. A text that returns later finds its old summary and adds to it.
            const QString klucz = QStringLiteral("%1:%2:%3").arg(nazwaZdarzenia, tekst).arg(sn);
            auto it = wgKlucza.constFind(klucz);
            if (it == wgKlucza.constEnd()) {
                TStateRec p;
                p.Rodzaj = TStateRec::Podsumowanie;
                p.Klucz = klucz;
                p.Pojazd = nazwa;
                p.Kod = k.Kod;
                p.Etykieta = nazwaZdarzenia + QStringLiteral(": ") + tekst;
                p.SN = sn;
                podsumowania.push_back(std::move(p));
                it = wgKlucza.insert(klucz, podsumowania.size() - 1);
            }
            podsumowanie = it.value();
            poczatek = i;
        }
        // With no events koniec - 1 would wrap round to a huge position.
        if (koniec > 0)
            zamknij(koniec - 1);
    }
    // The averages need the complete sums, so closing waits until all codes have been walked. It
    // also comes before the headings, which add up the finished counts.
    for (std::size_t i = pierwsze; i < podsumowania.size(); ++i)
        zakoncz(podsumowania[i]);
}

// Arranges the summaries as a heading followed by its rows, group by group, and moves them into
// Podsumowania. The hash has no order of its own, so etykiety keeps the labels in order of first
// appearance.
void TRaportKomunikacji::naglowki(TStateArray &podsumowania)
{
    std::vector<QString> etykiety;
    QHash<QString, std::vector<std::size_t>> wgEtykiety;
    for (std::size_t i = 0; i < podsumowania.size(); ++i) {
        auto it = wgEtykiety.find(podsumowania[i].Etykieta);
        if (it == wgEtykiety.end()) {
            etykiety.push_back(podsumowania[i].Etykieta);
            it = wgEtykiety.insert(podsumowania[i].Etykieta, {});
        }
        it->push_back(i);
    }
    Podsumowania.reserve(podsumowania.size() + etykiety.size());
    for (const QString &etykieta : etykiety) {
        TStateRec h;
        h.Rodzaj = TStateRec::Naglowek;
        // A heading stands for no single vehicle, so -1 takes the vehicle's place in the key and
        // in SN, and the place of the code.
        h.Klucz = QStringLiteral("%1:%2").arg(etykieta).arg(-1);
        h.Kod = -1;
        h.SN = -1;
        h.Etykieta = etykieta;
        const std::vector<std::size_t> &nalezace = wgEtykiety[etykieta];
        // The figures are added before the summaries are moved out below; a moved row must not be
        // read again.
        for (std::size_t i : nalezace)
            dodajFigury(h, podsumowania[i]);
        zakoncz(h);
        Podsumowania.push_back(std::move(h));
        for (std::size_t i : nalezace)
            Podsumowania.push_back(std::move(podsumowania[i]));
    }
}

namespace RaportKomunikacji {

// Returns positions in wiersze, not copies, so they hold only until the rows are sorted or
// rebuilt. Filter 0 takes all rows, 1 the messages and 2 the statuses; another value takes none.
std::vector<std::size_t> WierszeWiadomosci(const TMsgArray &wiersze, int filtr)
{
    std::vector<std::size_t> out;
    out.reserve(wiersze.size());
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const int rodzaj = wiersze[i].Rodzaj;
        if (filtr == 0 || (filtr == 1 && rodzaj == 0) || (filtr == 2 && rodzaj == 1))
            out.push_back(i);
    }
    return out;
}

// Lists the visible rows in order. A false flag means a position in podsumowania, true one in
// okresy. Mode 0 folds and mode 1 unfolds every row first; any other mode keeps the present state,
// as is needed after a single row was toggled.
std::vector<TPozycjaStanu> ListaStanow(TStateArray &podsumowania, const TStateArray &okresy,
                                       int tryb)
{
    if (tryb == 0 || tryb == 1)
        for (TStateRec &p : podsumowania)
            p.Rozwiniety = std::uint8_t(tryb);
    // Indexing the periods by key first saves going through all of them for each unfolded summary;
    // their order within a key is kept.
    QHash<QString, std::vector<std::size_t>> wgKlucza;
    for (std::size_t i = 0; i < okresy.size(); ++i)
        wgKlucza[okresy[i].Klucz].push_back(i);
    std::vector<TPozycjaStanu> out;
    out.reserve(podsumowania.size());
    for (std::size_t i = 0; i < podsumowania.size(); ++i) {
        out.push_back({false, i});
        const TStateRec &p = podsumowania[i];
        // Headings bring no periods of their own, and folding hides only periods: the summaries
        // themselves are always listed.
        if (p.Rodzaj != TStateRec::Podsumowanie || !p.Rozwiniety)
            continue;
        if (auto it = wgKlucza.constFind(p.Klucz); it != wgKlucza.constEnd())
            for (std::size_t k : *it)
                out.push_back({true, k});
    }
    return out;
}

// Flips one row and returns its new state. A heading passes its new state to all its summaries, so
// mixed ones end up alike. A position out of range or a period changes nothing and gives false.
bool PrzelaczRozwiniecie(TStateArray &podsumowania, std::size_t indeks)
{
    if (indeks >= podsumowania.size())
        return false;
    TStateRec &r = podsumowania[indeks];
    if (r.Rodzaj == TStateRec::Okres)
        return false;
    r.Rozwiniety = r.Rozwiniety ? 0 : 1;
    if (r.Rodzaj == TStateRec::Naglowek)
        for (std::size_t i = indeks + 1;
             i < podsumowania.size() && podsumowania[i].Rodzaj != TStateRec::Naglowek; ++i)
            podsumowania[i].Rozwiniety = r.Rozwiniety;
    return r.Rozwiniety != 0;
}

// Sorts by columns 0 to 6 and returns false, leaving the rows alone, for any other, including the
// content column 7. Positions obtained from WierszeWiadomosci must be fetched again afterwards.
bool SortujWiadomosci(TMsgArray &wiersze, int kolumna, bool malejaco)
{
    if (kolumna < 0 || kolumna > 6)
        return false;
    if (kolumna == 0) {
        // by vehicle in the chosen direction, each vehicle's rows in time order
        std::stable_sort(wiersze.begin(), wiersze.end(), [&](const TMsgRec &a, const TMsgRec &b) {
            const int c = QString::localeAwareCompare(a.Pojazd, b.Pojazd);
            if (c != 0)
                return malejaco ? c > 0 : c < 0;
            return a.Czas < b.Czas;
        });
        return true;
    }
    // Time and counter are compared as numbers, because as text a counter of 1000 would come
    // before 200; the other columns follow the rules of the user's language.
    const auto porownaj = [kolumna](const TMsgRec &a, const TMsgRec &b) -> int {
        switch (kolumna) {
        case 1:
            return a.Czas < b.Czas ? -1 : a.Czas > b.Czas ? 1 : 0;
        case 3:
            return a.Licznik < b.Licznik ? -1 : a.Licznik > b.Licznik ? 1 : 0;
        case 2:
            return QString::localeAwareCompare(a.Status, b.Status);
        case 4:
            return QString::localeAwareCompare(a.Miejsce, b.Miejsce);
        case 5:
            return QString::localeAwareCompare(a.Operator, b.Operator);
        default:
            return QString::localeAwareCompare(a.Temat, b.Temat);
        }
    };
    std::stable_sort(wiersze.begin(), wiersze.end(), [&](const TMsgRec &a, const TMsgRec &b) {
        const int c = porownaj(a, b);
        // Descending order swaps the test instead of reversing the result, so equal rows keep
        // their previous order in both directions.
        return malejaco ? c > 0 : c < 0;
    });
    return true;
}

// Sorts within the groups and then the groups themselves, so summaries never leave their heading.
// Only the label or vehicle column (0) and the count column (1) can be sorted; others return
// false.
bool SortujStany(TStateArray &podsumowania, int kolumna, bool rosnaco)
{
    if (kolumna != 0 && kolumna != 1)
        return false;
    const auto mniejszy = [&](const TStateRec &a, const TStateRec &b) {
        int c;
        if (kolumna == 1)
            c = a.Liczba < b.Liczba ? -1 : a.Liczba > b.Liczba ? 1 : 0;
        else if (a.Rodzaj == TStateRec::Naglowek)
            c = QString::localeAwareCompare(a.Etykieta, b.Etykieta);
        else
            c = QString::localeAwareCompare(a.Pojazd, b.Pojazd);
        return rosnaco ? c < 0 : c > 0;
    };
    // the groups: a heading and its summaries up to the next heading
    std::vector<std::pair<std::size_t, std::size_t>> grupy;
    // Each group is a half-open range: headings at 0 and 3 among five rows give (0, 3) and (3, 5).
    // The first row opens a group even if it is no heading, so back() always has one to extend.
    for (std::size_t i = 0; i < podsumowania.size(); ++i)
        if (podsumowania[i].Rodzaj == TStateRec::Naglowek || grupy.empty())
            grupy.emplace_back(i, i + 1);
        else
            grupy.back().second = i + 1;
    // Starting at a + 1 keeps the heading in front; a group of a heading alone gives an empty
    // range.
    for (auto &[a, b] : grupy)
        std::stable_sort(podsumowania.begin() + std::ptrdiff_t(a + 1),
                         podsumowania.begin() + std::ptrdiff_t(b), mniejszy);
    // Only the ranges change places here. The rows must stay put, since the ranges refer to them
    // by position until they are collected below.
    std::stable_sort(grupy.begin(), grupy.end(), [&](const auto &x, const auto &y) {
        return mniejszy(podsumowania[x.first], podsumowania[y.first]);
    });
    TStateArray out;
    out.reserve(podsumowania.size());
    // The ranges cover every row exactly once, so each row is moved once and none is lost.
    for (const auto &[a, b] : grupy)
        for (std::size_t i = a; i < b; ++i)
            out.push_back(std::move(podsumowania[i]));
    podsumowania = std::move(out);
    return true;
}

} // namespace RaportKomunikacji

// Reads the option from a record of 4 bytes. When that fails the option becomes 0 and is written
// at once, so the next start finds a record; a failed write is only logged and the 0 still
// applies.
void TOpcjeRaportuKomunikacji::Wczytaj()
{
    QByteArray rekord;
    if (velmo::readRecordFile(velmo::programPath(QString::fromLatin1(kPlik)), 4, rekord)) {
        Wyswietlaj = qFromLittleEndian<std::int32_t>(rekord.constData());
        return;
    }
    Wyswietlaj = 0;
    Zapisz();
}

bool TOpcjeRaportuKomunikacji::Zapisz() const
{
    // The byte order is fixed as little-endian whatever the machine, matching Wczytaj: the value 2
    // is stored as the bytes 2, 0, 0, 0.
    QByteArray rekord(4, '\0');
    qToLittleEndian<std::int32_t>(Wyswietlaj, rekord.data());
    const QString path = velmo::programPath(QString::fromLatin1(kPlik));
    QString error;
    if (velmo::writeRecordFile(path, rekord, &error))
        return true;
    TraceBledow(QStringLiteral("Nie udało się zapisać opcji raportu komunikacji (%1): %2")
                        .arg(path, error));
    return false;
}
