/*
 * Builds the rows of the fleet state grids and keeps them current from a periodic tick. FormCreate
 * makes the vehicle rows and the SN index, and FormShow fills the rows; both belong before the
 * ticks, because a driver gets a row only when its SN is in that index. New vehicle states only
 * mark rows as changed, and RefreshTimerTimer later reports them in ranges. The same tick runs the
 * driver pass, which pairs drivers with vehicles, copies their summaries and starts the weekly
 * tachograph request when none is running. The two models read the rows of TStanFlotyLogika
 * directly and follow its signals.
 */
#include "tracking/NW_StanFloty.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVDane.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/XMLDataBin.h"

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

namespace stanfloty {

QString CzasTrwania(std::optional<std::int32_t> minuty)
{
    if (!minuty)
        return QStringLiteral("-----");
    if (*minuty < 0)
        return QStringLiteral("----");
    // Hours are not carried over into days: 125 minutes give "2h05m" and 1500 give "25h00m". The
    // precision .2 pads the minutes to two digits.
    return QString::asprintf("%dh%.2dm", *minuty / 60, *minuty % 60);
}

QString CzasDnia(std::optional<TDateTime> span)
{
    if (!span)
        return {};
    // The span is a fraction of days; it becomes whole minutes first, and the text is built from
    // those.
    return QString::fromLatin1(Robocze::MinutyNaDHM(Robocze::RoznicaMinut(*span)));
}

QString DataCzas(TDateTime t)
{
    // A time of 0 stands for no time, so it shows as an empty cell instead of the calendar's base
    // date.
    return t > 0 ? fromCp1250(Robocze::DataCzasTekstMin(t)) : QString();
}

QString NazwaCzynnosci(std::int32_t kod)
{
    // The codes follow the order of the periods that OdswiezKierowcow reads with Okres(0) to
    // Okres(3), so both places must change together. An unknown code gives an empty name.
    switch (kod) {
    case 0: return QStringLiteral("Odpoczynek");
    case 1: return QStringLiteral("Dyspozycyjność");
    case 2: return QStringLiteral("Praca");
    case 3: return QStringLiteral("Jazda");
    default: return {};
    }
}

QString TekstCzynnosci(const TDriverInfo &d)
{
    if (!d.Zalogowany)
        return QStringLiteral("Wylogowany (") + NazwaCzynnosci(d.Czynnosc) + u')';
    QString t = NazwaCzynnosci(d.Czynnosc);
    // A duration of 0 or less is left out, so the cell shows just the activity name and neither
    // "(0h00m)" nor the dashes of CzasTrwania.
    if (d.DlugoscCzynnosci > 0)
        t += QStringLiteral(" (") + CzasTrwania(d.DlugoscCzynnosci) + u')';
    return t;
}

} // namespace stanfloty

using namespace velmo::kierowcy;

TStanFlotyLogika::TStanFlotyLogika(TUslugi uslugi, TWierszePojazdowStanu::TUslugi uslugiWierszy,
                                   QObject *parent)
    : QObject(parent), Pojazdy(TWierszePojazdowStanu::Okno::StanFloty, std::move(uslugiWierszy)),
      m_uslugi(std::move(uslugi))
{
    // Each service the caller left empty gets a default here, so the rest of the class calls them
    // without checking. The defaults look at the global objects on each call, not now, so those
    // objects may be created later than this one; until then the defaults return empty lists,
    // empty names or 0.
    TUslugi &u = m_uslugi;
    if (!u.stanyKierowcow)
        u.stanyKierowcow = [] {
            return OKontaktXML ? OKontaktXML->StanyKierowcow : std::vector<TRekSumaTacho>();
        };
    if (!u.kierowcyWPojezdzie)
        u.kierowcyWPojezdzie = [](std::int32_t sn) -> std::pair<std::int32_t, std::int32_t> {
            // Either pointer can still be null after a successful lookup, so each is tested on its
            // own and a missing driver becomes id 0.
            const TRekSumaTacho *p = nullptr, *q = nullptr;
            if (!OKontaktXML || !OKontaktXML->KierowcyWPojezdzie(sn, p, q))
                return {0, 0};
            return {p ? p->Identyfikator() : 0, q ? q->Identyfikator() : 0};
        };
    if (!u.nazwaKierowcy)
        u.nazwaKierowcy = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString();
        };
    if (!u.idPojazduZSN)
        u.idPojazduZSN = [](std::int32_t sn) {
            return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
        };
    if (!u.nazwaPojazdu)
        u.nazwaPojazdu = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
        };
    if (!u.snPojazdu)
        u.snPojazdu = [](std::int32_t id) { return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0; };
    if (!u.pozycjeKTCH)
        u.pozycjeKTCH = [](std::int32_t k, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
            if (OCacheDanychB)
                OCacheDanychB->PozycjeKTCH(k, l);
        };
    if (!u.ostatniePomiary)
        u.ostatniePomiary = [] {
            // Only the raw blocks are kept from the stored readings; CzytajOstatniPomiar searches
            // them when a driver gets a row.
            std::vector<TRekPomiarLogKier> lista;
            TOXMLDataBin bin;
            bin.PobierzOstatniePomiaryLogKier(lista);
            std::vector<TBlokDanych> wynik;
            wynik.reserve(lista.size());
            for (const TRekPomiarLogKier &p : lista)
                wynik.push_back(p.bajty);
            return wynik;
        };
    if (!u.ogonyWczytane)
        u.ogonyWczytane = [] { return OTransmisjaDev && OTransmisjaDev->OgonyWczytane; };
    if (!u.odswiezOgony)
        u.odswiezOgony = [] {
            if (OTransmisjaDev)
                OTransmisjaDev->OdswiezOgony();
        };
    if (!u.teraz)
        u.teraz = [] { return velmo::now(); };
    // A label that does nothing lets a request run without a window attached; UstawEtykiete can
    // replace it later.
    if (!u.etykieta)
        u.etykieta = [](const QString &) {};
}

TStanFlotyLogika::~TStanFlotyLogika() = default;

void TStanFlotyLogika::FormCreate(const std::vector<velmo::TDanePojazdu> &pojazdy)
{
    // The rows have to exist before the index is built from them. With a repeated SN, emplace
    // keeps the first row.
    Pojazdy.UtworzWiersze(pojazdy);
    m_wgSN.clear();
    for (int i = 0; i < Pojazdy.Liczba(); ++i)
        m_wgSN.emplace(Pojazdy.Wiersz(i).SN, i);
    // Read once, ahead of the first driver pass, since new driver rows take their initial reading
    // from this list.
    OstatniePomiary = m_uslugi.ostatniePomiary();
}

void TStanFlotyLogika::FormShow()
{
    Pojazdy.WypelnijZeStanow();
    // With no vehicles the range would be 0 to -1, so nothing is emitted.
    if (Pojazdy.Liczba() > 0)
        Q_EMIT pojazdyZmienione(0, Pojazdy.Liczba() - 1);
}

void TStanFlotyLogika::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &wpis)
{
    // A negative index means that no row was updated. The changed row is only remembered here; the
    // grid hears of it at the next trails tick, up to 15 ticks later, so a burst of states for one
    // vehicle ends in one update.
    const int i = Pojazdy.NowyStanPojazdu(idPojazdu, wpis);
    if (i >= 0)
        m_zmienione.insert(i);
}

int TStanFlotyLogika::IndeksKierowcy(std::int32_t id) const
{
    // Binary search, which relies on Kierowcy staying sorted by id. With ids 3, 7 and 9, looking
    // for 7 gives 1, while looking for 8 stops at 9, fails the equality test and gives -1.
    const auto it = std::lower_bound(Kierowcy.begin(), Kierowcy.end(), id,
                                     [](const auto &d, std::int32_t k) { return d->IdKierowcy < k; });
    return it != Kierowcy.end() && (*it)->IdKierowcy == id ? int(it - Kierowcy.begin()) : -1;
}

TDriverInfo *TStanFlotyLogika::Kierowca(std::int32_t id)
{
    const int i = IndeksKierowcy(id);
    // The pointer stays good when other drivers are inserted, because the vector moves the
    // unique_ptrs and not the objects they own. An index from IndeksKierowcy does not have this
    // property.
    return i < 0 ? nullptr : Kierowcy[std::size_t(i)].get();
}

void TStanFlotyLogika::zglosZmienione(std::vector<int> wiersze)
{
    std::sort(wiersze.begin(), wiersze.end());
    // neighbouring rows in one range, so that a pass over many vehicles stays a few signals
    for (std::size_t i = 0; i < wiersze.size();) {
        std::size_t j = i;
        // The test also accepts equal neighbours, so duplicates fall into the same range. Rows 2,
        // 3, 4, 9 give two signals, 2 to 4 and 9 to 9.
        while (j + 1 < wiersze.size() && wiersze[j + 1] <= wiersze[j] + 1)
            ++j;
        Q_EMIT pojazdyZmienione(wiersze[i], wiersze[j]);
        i = j + 1;
    }
}

void TStanFlotyLogika::RefreshTimerTimer(const TWidoczne &widoczne)
{
    ++LicznikPozycji;
    // Runs at ticks 10, 100, 190 and so on, and only while the location column is shown. The rows
    // it marks wait for the next trails tick: those of tick 10 are reported at tick 17.
    if (LicznikPozycji % 90 == 10 && widoczne.lokalizacja)
        for (int i : Pojazdy.Lokalizacje())
            m_zmienione.insert(i);

    ++LicznikSladow;
    // Ticks 2, 17, 32 and so on. Besides the trails, this branch sends out the row changes
    // gathered since the previous one, so that part must run even when trails are switched off or
    // their columns are hidden.
    if (LicznikSladow % 15 == 2) {
        SladyDostepne = true;
        if (SladyWlaczone && widoczne.ogony) {
            // While the trails are not loaded, a reload is asked for at once and then again only
            // after the countdown. The next 100 trails ticks bring the counter from 100 to 0 and
            // the one after asks again, so requests are 101 * 15 = 1515 ticks apart.
            if (!m_uslugi.ogonyWczytane()) {
                if (OczekiwanieSladow > 0) {
                    --OczekiwanieSladow;
                } else {
                    OczekiwanieSladow = 100;
                    m_uslugi.odswiezOgony();
                }
            }
            for (int i : Pojazdy.WartosciOgonow(true))
                m_zmienione.insert(i);
        }
        // The set is passed as a copy and cleared after the signals, so each row is reported once
        // per flush however often it was marked.
        zglosZmienione({m_zmienione.begin(), m_zmienione.end()});
        m_zmienione.clear();
        // Driver rows show the location of their vehicle, so it is copied after the vehicle rows
        // were brought up to date above. A driver whose vehicle has no row keeps the previous
        // text.
        for (auto &d : Kierowcy)
            if (const TRekPojazdStanu *w = Pojazdy.WgId(d->IdPojazdu))
                d->Lokalizacja = w->Lokalizacja;
        Q_EMIT kierowcyZmienieni();
    }

    ++LicznikKierowcow;
    // The counter starts at 55, so the first pass comes at the 6th tick and later ones 61 ticks
    // apart. If a pass is still running, the counter goes on growing and the next pass starts at
    // the first tick after it ends. The order matters: the readings need the slots found just
    // before, and OdswiezKierowcow then reports the result to the grid.
    if (!PrzebiegKierowcow && LicznikKierowcow >= 61) {
        UstalKierowcowPojazdow();
        CzytajPomiarKierowcow();
        OdswiezKierowcow();
        LicznikKierowcow = 0;
    }
}

void TStanFlotyLogika::UstalKierowcowPojazdow()
{
    // Rebuilt from scratch on each pass, so a driver who left a vehicle does not linger in its
    // slot. KierowcyPojazdu settles the pair from the driver id on channel 1 and the two drivers
    // the service names for the SN.
    SlotyPojazdow.clear();
    for (int i = 0; i < Pojazdy.Liczba(); ++i) {
        const TRekPojazdStanu &w = Pojazdy.Wiersz(i);
        const auto a = std::int32_t(PomoceEV::WartoscKanalu(w.Stan, 1));
        const auto [p, q] = m_uslugi.kierowcyWPojezdzie(w.SN);
        SlotyPojazdow[w.IdPojazdu] = KierowcyPojazdu(a, p, q);
    }
}

void TStanFlotyLogika::CzytajPomiarKierowcow()
{
    for (int i = 0; i < Pojazdy.Liczba(); ++i) {
        const TRekPojazdStanu &w = Pojazdy.Wiersz(i);
        const auto s = SlotyPojazdow.find(w.IdPojazdu);
        if (s == SlotyPojazdow.end())
            continue;
        // A null pointer stands for an empty slot or for a driver without a row yet. In the first
        // pass the driver list is still empty; rows added right afterwards start from
        // OstatniePomiary instead.
        TDriverInfo *k1 = s->second.first > 0 ? Kierowca(s->second.first) : nullptr;
        TDriverInfo *k2 = s->second.second > 0 ? Kierowca(s->second.second) : nullptr;
        // The qualified name is needed: inside this method the plain name would find the member,
        // which hides the free function.
        velmo::kierowcy::CzytajPomiarKierowcow(std::uint32_t(w.Stan.Wejscia()), w.PomiarLogKier,
                                               k1, k2);
    }
}

void TStanFlotyLogika::OdswiezKierowcow()
{
    // Keeps RefreshTimerTimer from starting a second pass should a tick arrive while this one is
    // still working.
    PrzebiegKierowcow = true;
    const TDateTime teraz = m_uslugi.teraz();
    // Midnight at the start of yesterday: a time of 45000.6 gives 44999.0.
    const TDateTime wczoraj = std::floor(teraz) - 1;
    bool dodani = false;
    for (const TRekSumaTacho &s : m_uslugi.stanyKierowcow()) {
        TDriverInfo *d = Kierowca(s.Identyfikator());
        if (!d) {
            // These conditions apply only to drivers without a row: their day must have started
            // yesterday or later, and in a vehicle of this window. A driver already listed is
            // updated however old the summary is, and rows are not removed.
            if (s.StartDnia() < wczoraj || !m_wgSN.count(s.SN()))
                continue;
            auto nowy = std::make_unique<TDriverInfo>();
            nowy->IdKierowcy = s.Identyfikator();
            nowy->PelnaNazwa = m_uslugi.nazwaKierowcy(nowy->IdKierowcy);
            PodzielNazwe(nowy->PelnaNazwa, nowy->Imie, nowy->Nazwisko);
            // Taken before the unique_ptr is moved into the list; the object itself does not move,
            // so the pointer stays usable below.
            d = nowy.get();
            // Inserting at the lower bound keeps the id order that Kierowca and IndeksKierowcy
            // search by.
            const auto it = std::lower_bound(
                    Kierowcy.begin(), Kierowcy.end(), d->IdKierowcy,
                    [](const auto &x, std::int32_t k) { return x->IdKierowcy < k; });
            Kierowcy.insert(it, std::move(nowy));
            CzytajOstatniPomiar(OstatniePomiary, *d);
            dodani = true;
        }
        // A summary without an SN leaves the last known vehicle in place. Only a driver who never
        // had one gets -1 and an empty name.
        if (s.SN() > 0) {
            d->IdPojazdu = m_uslugi.idPojazduZSN(s.SN());
            d->NazwaPojazdu = m_uslugi.nazwaPojazdu(d->IdPojazdu);
        } else if (d->IdPojazdu < 1) {
            d->IdPojazdu = -1;
            d->NazwaPojazdu.clear();
        }
        d->OstatniKontakt = s.CzasStanu();
        d->Czynnosc = s.Stan();
        d->StartDnia = s.StartDnia();
        d->Odpoczynek = s.Okres(0);
        d->Dyspozycyjnosc = s.Okres(1);
        d->Praca = s.Okres(2);
        d->Jazda = s.Okres(3);
    }
    for (auto &d : Kierowcy) {
        const TRekPojazdStanu *w = Pojazdy.WgId(d->IdPojazdu);
        // A driver counts as logged in when channel 1 of the vehicle carries this driver's id. It
        // is worked out after the loop above, because that loop may have changed the vehicle.
        d->Zalogowany = w && PomoceEV::WartoscKanalu(w->Stan, 1) == d->IdKierowcy ? 1 : 0;
    }
    // PobierzDaneTacho does not check the flag itself and empties Kolejka at once, so calling it
    // during a request would lose the drivers DaneTachoGotowe still has to analyse.
    if (!ZapytanieTacho)
        PobierzDaneTacho();
    if (dodani)
        Q_EMIT kierowcyDodani();
    Q_EMIT kierowcyZmienieni();
    PrzebiegKierowcow = false;
}

QByteArray TStanFlotyLogika::pojazdyKierowcy(std::int32_t kierowca) const
{
    std::vector<TOCacheDanychB::TPozycjaKTCH> pozycje;
    m_uslugi.pozycjeKTCH(kierowca, pozycje);
    // PoczatekOkresu must be set before this call. Comparing the dates as text works because year,
    // month and day have fixed widths in that order.
    const QString od = velmo::toQDateTime(PoczatekOkresu).toString(QStringLiteral("yyyy-MM-dd"));
    QByteArray lista;
    std::set<std::int32_t> byly;
    for (const auto &p : pozycje) {
        // The date is tested first, so an entry that is too old does not mark its vehicle as seen,
        // and a later entry of the same vehicle still counts.
        if (p.Data < od || !byly.insert(p.IdPojazdu).second)
            continue;
        const std::int32_t sn = m_uslugi.snPojazdu(p.IdPojazdu);
        if (sn <= 0)
            continue;
        if (!lista.isEmpty())
            lista += ',';
        lista += QByteArray::number(sn);
    }
    return lista;
}

void TStanFlotyLogika::PobierzDaneTacho()
{
    Kolejka.clear();
    for (auto &d : Kierowcy)
        if (!d->WKolejce) {
            d->WKolejce = 1;
            Kolejka.push_back(d->IdKierowcy);
        }
    if (Kolejka.empty())
        return;
    ZapytanieTacho = true;
    const TDateTime teraz = m_uslugi.teraz();
    // Both times are kept in members because pojazdyKierowcy and DaneTachoGotowe have to use the
    // same period as the request.
    PoczatekOkresu = PoczatekAnalizy(teraz);
    CzasZapytania = teraz;
    QByteArray lista;
    std::set<QByteArray> byly;
    // One request covers all queued drivers, with each SN named once: lists "12,15" and "15,20"
    // become "12,15,20". Splitting an empty list yields one empty piece, hence the isEmpty test.
    for (std::int32_t k : Kolejka)
        for (const QByteArray &sn : pojazdyKierowcy(k).split(','))
            if (!sn.isEmpty() && byly.insert(sn).second) {
                if (!lista.isEmpty())
                    lista += ',';
                lista += sn;
            }
    // Shared with the progress callback, which may run after this method has returned; each call
    // adds a dot to the same text.
    auto tekst = std::make_shared<QString>(QStringLiteral("Pobieram dodatkowe dane "));
    m_uslugi.etykieta(*tekst);
    Tacho.RequestData(
            lista,
            [this, tekst](int) {
                *tekst += u'.';
                m_uslugi.etykieta(*tekst);
            },
            [this] { DaneTachoGotowe(); }, CzasZapytania, PoczatekOkresu);
}

void TStanFlotyLogika::DaneTachoGotowe()
{
    m_uslugi.etykieta(QString());
    // The limit is 23:59 of yesterday: the last midnight minus one day plus 1439 of the 1440
    // minutes of a day. A time of 45000.6 gives about 44999.9993.
    const TDateTime granica = std::floor(m_uslugi.teraz()) - 1 + 1439.0 / 1440.0;
    for (std::int32_t k : Kolejka) {
        TDriverInfo *d = Kierowca(k);
        if (!d)
            continue;
        // Reads back this driver's vehicles only, with the times of the request, although the
        // request itself was made for all drivers together.
        Tacho.ReadCache(pojazdyKierowcy(k), CzasZapytania, PoczatekOkresu);
        std::vector<TTachoActivityRecord> &r = Tacho.Rekordy();
        // The records can come from several vehicles, so they are put in time order before the
        // analysis. The stable sort keeps records of equal time in the order they were read.
        std::stable_sort(r.begin(), r.end(),
                         [](const auto &a, const auto &b) { return a.Czas() < b.Czas(); });
        ZapiszAnalize(*d, AnalizujTydzien(k, r, PoczatekOkresu, CzasZapytania, granica));
        // The records are dropped before the next driver is read; r refers into Tacho, so it must
        // not be used after this.
        Tacho.ClearData();
    }
    Q_EMIT kierowcyZmienieni();
    // Lowered last, so a new request cannot replace Kolejka while the loop above walks it.
    ZapytanieTacho = false;
}

// --- the vehicle grid ---------------------------------------------------------------------------

namespace {

using velmo::grid::ColumnSpec;
using velmo::grid::RowColours;

ColumnSpec kolumna(int id, const char *tytul, int szerokosc, Qt::Alignment a = Qt::AlignLeft)
{
    // The captions are UTF-8 literals with Polish letters, so they need fromUtf8. The caller gives
    // only the horizontal alignment; vertical centring is added here.
    ColumnSpec c;
    c.id = id;
    c.caption = QString::fromUtf8(tytul);
    c.widthHint = szerokosc;
    c.alignment = a | Qt::AlignVCenter;
    return c;
}

std::vector<ColumnSpec> kolumnyPojazdow()
{
    using M = TModelPojazdowStanu;
    const Qt::Alignment r = Qt::AlignRight;
    return {kolumna(M::CIV_NAME, "Pojazd", 120),
            kolumna(M::CIV_LINEIN, "Wejścia", 80),
            kolumna(M::CIV_STATUS, "Status", 80),
            kolumna(M::CIV_DRIVER, "Kierowca", 120),
            kolumna(M::CIV_WORK_START, "Start pracy", 120),
            kolumna(M::CIV_WORK_TIME, "Czas pracy", 120, r),
            kolumna(M::CIV_STOP_TIME, "Ostatni postój", 120, r),
            kolumna(M::CIV_DISTANCE, "Dystans", 120, r),
            kolumna(M::CIV_MH, "Motogodziny", 120, r),
            kolumna(M::CIV_INSP, "Do przeglądu", 120, r),
            kolumna(M::CIV_LAST_CONTACT, "Ostatni kontakt", 120),
            kolumna(M::CIV_POSITION, "Lokalizacja", 120),
            kolumna(M::CIV_TEMP, "Temperatura", 60),
            kolumna(M::CIV_RPM, "Obroty", 60, r),
            kolumna(M::CIV_SPEED, "Prędkość", 60, r),
            kolumna(M::CIV_LKM, "Licznik", 60, r),
            kolumna(M::CIV_FUEL, "Paliwo", 60, r),
            kolumna(M::CIV_RQ, "Komunikacja", 120),
            kolumna(M::CIV_CAT_1, "Kategoria 1", 120),
            kolumna(M::CIV_CAT_2, "Kategoria 2", 120),
            kolumna(M::CIV_CAT_3, "Kategoria 3", 120),
            kolumna(M::CIV_CAT_4, "Kategoria 4", 120)};
}

std::vector<ColumnSpec> kolumnyKierowcow()
{
    using M = TModelKierowcowStanu;
    const Qt::Alignment r = Qt::AlignRight;
    // in the order of their bands, so that every band covers neighbouring columns
    return {kolumna(M::CID_NAME, "Imię", 120),
            kolumna(M::CID_LAST_NAME, "Nazwisko", 120),
            kolumna(M::CID_VEHICLE, "Pojazd", 120),
            kolumna(M::CID_ACTIVITY, "Czynność", 120),
            kolumna(M::CID_CONT_RIDE, "Wykorzystano", 90, r),
            kolumna(M::CID_CONT_RIDE_LEFT, "Pozostało", 90, r),
            kolumna(M::CID_START, "Start", 125),
            kolumna(M::CID_DRIDE, "Jazda", 80, r),
            kolumna(M::CID_DREST, "Odpoczynek", 80, r),
            kolumna(M::CID_DWORK, "Praca", 80, r),
            kolumna(M::CID_DAVAIL, "Dyspozycyjność", 80, r),
            kolumna(M::CID_PREV_WRIDE, "Poprzedni tydzień", 90, r),
            kolumna(M::CID_WRIDE_INT, "Obecny tydzień", 90, r),
            kolumna(M::CID_WRIDE_LEFT, "Pozostało", 90, r),
            kolumna(M::CID_WREST_START, "Start", 120),
            kolumna(M::CID_WREST, "Czas trwania", 100, r),
            kolumna(M::CID_EXT_RIDE_COUNT, "Wykorzystano", 90, r),
            kolumna(M::CID_EXT_RIDE_COUNT_LEFT, "Pozostało", 90, r),
            kolumna(M::CID_LAST_DATE, "Ostatni kontakt", 125),
            kolumna(M::CID_POSITION, "Lokalizacja", 200)};
}

QString liczbaLubNic(std::int32_t v, const char *przyrostek = "")
{
    // Only -1 means no value: 0 is shown as "0", and 80 with the suffix "km/h" as "80km/h".
    return v == -1 ? QString() : QString::number(v) + QLatin1String(przyrostek);
}

} // namespace

TModelPojazdowStanu::TModelPojazdowStanu(TStanFlotyLogika &logika, QObject *parent)
    : ReportTableModel(kolumnyPojazdow(), parent), m_l(logika)
{
    // The model is the context object, so the connection ends with it. It holds the logic by
    // reference, so the logic has to outlive the model.
    connect(&m_l, &TStanFlotyLogika::pojazdyZmienione, this,
            [this](int a, int b) { notifyRowsChanged(a, b); });
}

const char *TModelPojazdowStanu::NazwaKolumny(int id)
{
    // Indexed by the column id, with an empty entry for the unused id 0. The names must stay in
    // the order of the enum.
    static const char *const nazwy[] = {
            "", "CIV_NAME", "CIV_LINEIN", "CIV_STATUS", "CIV_DRIVER", "CIV_WORK_START",
            "CIV_WORK_TIME", "CIV_STOP_TIME", "CIV_DISTANCE", "CIV_MH", "CIV_INSP",
            "CIV_LAST_CONTACT", "CIV_POSITION", "CIV_TEMP", "CIV_RPM", "CIV_SPEED", "CIV_LKM",
            "CIV_FUEL", "CIV_RQ", "CIV_CAT_1", "CIV_CAT_2", "CIV_CAT_3", "CIV_CAT_4"};
    return id >= 1 && id <= CIV_CAT_4 ? nazwy[id] : "";
}

int TModelPojazdowStanu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_l.Pojazdy.Liczba();
}

QVariant TModelPojazdowStanu::rawValue(int row, int id) const
{
    if (row < 0 || row >= m_l.Pojazdy.Liczba())
        return {};
    TRekPojazdStanu &w = m_l.Pojazdy.Wiersz(row);
    using W = TWierszePojazdowStanu;
    // Numbers and times are returned unformatted, so that 9 compares below 10, which text would
    // not do. Columns not listed here have just their text. CIV_LINEIN gives the row number, while
    // its display text is empty.
    switch (id) {
    case CIV_LINEIN: return row;
    case CIV_WORK_START: return w.StartPracy;
    case CIV_WORK_TIME: return w.CzasPracy;
    case CIV_STOP_TIME: return w.OstatniPostoj;
    case CIV_DISTANCE: return w.Dystans;
    case CIV_LAST_CONTACT: return w.OstatniRaport;
    case CIV_RPM: return W::Obroty(w);
    case CIV_SPEED: return W::Predkosc(w);
    case CIV_LKM: return W::Licznik(w);
    case CIV_FUEL: return m_l.Pojazdy.Paliwo(w);
    default: return displayText(row, id);
    }
}

QString TModelPojazdowStanu::displayText(int row, int id) const
{
    if (row < 0 || row >= m_l.Pojazdy.Liczba())
        return {};
    TRekPojazdStanu &w = m_l.Pojazdy.Wiersz(row);
    using W = TWierszePojazdowStanu;
    switch (id) {
    case CIV_NAME: return w.Nazwa;
    case CIV_LINEIN: return {};
    case CIV_STATUS: return W::TekstStatusu(w, W::Okno::StanFloty);
    case CIV_DRIVER: return w.Kierowca;
    case CIV_WORK_START: return stanfloty::DataCzas(w.StartPracy);
    case CIV_WORK_TIME: return stanfloty::CzasTrwania(w.CzasPracy);
    case CIV_STOP_TIME: return stanfloty::CzasTrwania(w.OstatniPostoj);
    case CIV_DISTANCE: return liczbaLubNic(w.Dystans);
    case CIV_MH: return W::TekstMotogodzin(w);
    case CIV_INSP: return W::TekstPrzegladu(w);
    case CIV_LAST_CONTACT: return stanfloty::DataCzas(w.OstatniRaport);
    case CIV_POSITION: return w.Lokalizacja;
    case CIV_TEMP: return m_l.Pojazdy.TekstTemperatury(w);
    case CIV_RPM: return liczbaLubNic(W::Obroty(w));
    case CIV_SPEED: return liczbaLubNic(W::Predkosc(w), "km/h");
    case CIV_LKM: return liczbaLubNic(W::Licznik(w));
    case CIV_FUEL: {
        const std::int32_t l = m_l.Pojazdy.Paliwo(w);
        // Zero and negative estimates both leave the cell empty; 45 is shown as "45.0L".
        return l > 0 ? QString::asprintf("%.1fL", double(l)) : QString();
    }
    case CIV_RQ: return m_l.Pojazdy.TekstKomunikacji(w);
    case CIV_CAT_1:
    case CIV_CAT_2:
    case CIV_CAT_3:
    // The four category ids must stay consecutive, as their distance from CIV_CAT_1 is the index:
    // CIV_CAT_3 gives 2.
    case CIV_CAT_4: return w.Kategorie[std::size_t(id - CIV_CAT_1)];
    default: return {};
    }
}

RowColours TModelPojazdowStanu::cellColours(int row, int id) const
{
    if (id != CIV_STATUS || row < 0 || row >= m_l.Pojazdy.Liczba())
        return {};
    // The colours are looked up by the status text, so the text must be made with the same window
    // argument as in displayText, or the colours could belong to another status.
    const auto k = TWierszePojazdowStanu::KoloryStatusu(
            TWierszePojazdowStanu::TekstStatusu(m_l.Pojazdy.Wiersz(row),
                                                TWierszePojazdowStanu::Okno::StanFloty));
    return k ? RowColours{k->Tlo, k->Tekst} : RowColours{};
}

// --- the driver grid ----------------------------------------------------------------------------

const std::vector<TModelKierowcowStanu::TPasmo> &TModelKierowcowStanu::Pasma()
{
    // The bounds are column ids, and the bands follow the display order of kolumnyKierowcow.
    // Together they cover all 20 columns without a gap, so moving a column there means checking
    // its band here.
    static const std::vector<TPasmo> pasma = {
            {QStringLiteral("Ogólne"), 124, CID_NAME, CID_ACTIVITY},
            {QStringLiteral("Jazda ciągła"), 149, CID_CONT_RIDE, CID_CONT_RIDE_LEFT},
            {QStringLiteral("Dzień"), 167, CID_START, CID_DAVAIL},
            {QStringLiteral("Jazda tygodniowa"), 117, CID_PREV_WRIDE, CID_WRIDE_LEFT},
            {QStringLiteral("Odpoczynek tygodniowy"), 136, CID_WREST_START, CID_WREST},
            {QStringLiteral("Jazdy wydłużone"), 128, CID_EXT_RIDE_COUNT, CID_EXT_RIDE_COUNT_LEFT},
            {QStringLiteral("Dodatkowe"), 99, CID_LAST_DATE, CID_POSITION},
    };
    return pasma;
}

const char *TModelKierowcowStanu::NazwaKolumny(int id)
{
    static const char *const nazwy[] = {
            "", "CID_NAME", "CID_LAST_NAME", "CID_VEHICLE", "CID_ACTIVITY", "CID_PREV_WRIDE",
            "CID_WRIDE_INT", "CID_WRIDE_LEFT", "CID_CONT_RIDE", "CID_CONT_RIDE_LEFT", "CID_START",
            "CID_DRIDE", "CID_DREST", "CID_DWORK", "CID_DAVAIL", "CID_WREST_START", "CID_WREST",
            "CID_EXT_RIDE_COUNT", "CID_EXT_RIDE_COUNT_LEFT", "CID_LAST_DATE", "CID_POSITION"};
    return id >= 1 && id <= CID_POSITION ? nazwy[id] : "";
}

TModelKierowcowStanu::TModelKierowcowStanu(TStanFlotyLogika &logika, QObject *parent)
    : ReportTableModel(kolumnyKierowcow(), parent), m_l(logika)
{
    m_wiersze = int(m_l.Kierowcy.size());
    // Both signals lead to the same slot, which finds out for itself whether rows were added; it
    // does not depend on which signal comes first.
    connect(&m_l, &TStanFlotyLogika::kierowcyZmienieni, this, &TModelKierowcowStanu::odswiez);
    connect(&m_l, &TStanFlotyLogika::kierowcyDodani, this, &TModelKierowcowStanu::odswiez);
}

void TModelKierowcowStanu::odswiez()
{
    // m_wiersze is the row count the views know. During a driver pass Kierowcy can already be
    // longer, and the count changes only between the begin and end of the reset, as Qt requires.
    const int n = int(m_l.Kierowcy.size());
    if (n != m_wiersze) {
        // rows are only ever added, but anywhere in the id order: a reset of the row set
        beginResetModel();
        m_wiersze = n;
        endResetModel();
        return;
    }
    if (n > 0)
        notifyRowsChanged(0, n - 1);
}

int TModelKierowcowStanu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_wiersze;
}

QVariant TModelKierowcowStanu::rawValue(int row, int id) const
{
    if (row < 0 || row >= m_wiersze)
        return {};
    // Since the list only grows, a row below m_wiersze is a valid index even before the reset.
    // Until then it may briefly show the neighbour of a newly inserted driver.
    const TDriverInfo &d = *m_l.Kierowcy[std::size_t(row)];
    switch (id) {
    // The week figures are computed from the driver record on each call, here and in displayText,
    // so there is no second copy to keep in step.
    case CID_PREV_WRIDE: return PoprzedniTydzien(d);
    case CID_WRIDE_INT: return ObecnyTydzien(d);
    case CID_WRIDE_LEFT: return PozostaloTygodnia(d);
    case CID_CONT_RIDE: return d.JazdaCiagla;
    case CID_CONT_RIDE_LEFT: return d.JazdaCiaglaPozostalo;
    case CID_START: return d.StartDnia;
    case CID_WREST_START: return d.StartOdpoczynkuTygodniowego;
    case CID_WREST: return d.OdpoczynekTygodniowy;
    case CID_EXT_RIDE_COUNT: return d.DniWydluzone;
    case CID_EXT_RIDE_COUNT_LEFT: return d.DniWydluzonePozostalo;
    case CID_LAST_DATE: return d.OstatniKontakt;
    default: return displayText(row, id);
    }
}

QString TModelKierowcowStanu::displayText(int row, int id) const
{
    if (row < 0 || row >= m_wiersze)
        return {};
    const TDriverInfo &d = *m_l.Kierowcy[std::size_t(row)];
    using namespace stanfloty;
    switch (id) {
    case CID_NAME: return d.Imie;
    case CID_LAST_NAME: return d.Nazwisko;
    case CID_VEHICLE: return d.NazwaPojazdu;
    case CID_ACTIVITY: return TekstCzynnosci(d);
    case CID_PREV_WRIDE: return CzasTrwania(PoprzedniTydzien(d));
    case CID_WRIDE_INT: return CzasTrwania(ObecnyTydzien(d));
    case CID_WRIDE_LEFT: return CzasTrwania(PozostaloTygodnia(d));
    // unknown without a reading, not 0 minutes used and the whole limit left
    case CID_CONT_RIDE:
        return CzasTrwania(d.CiaglaZPomiaru ? std::optional(d.JazdaCiagla) : std::nullopt);
    case CID_CONT_RIDE_LEFT:
        return CzasTrwania(d.CiaglaZPomiaru ? std::optional(d.JazdaCiaglaPozostalo) : std::nullopt);
    case CID_START: return DataCzas(d.StartDnia);
    case CID_DRIDE: return CzasDnia(d.Jazda);
    case CID_DREST: return CzasDnia(d.Odpoczynek);
    case CID_DWORK: return CzasDnia(d.Praca);
    case CID_DAVAIL: return CzasDnia(d.Dyspozycyjnosc);
    case CID_WREST_START: return DataCzas(d.StartOdpoczynkuTygodniowego);
    case CID_WREST: return CzasTrwania(d.OdpoczynekTygodniowy);
    case CID_EXT_RIDE_COUNT: return QString::number(d.DniWydluzone);
    case CID_EXT_RIDE_COUNT_LEFT: return QString::number(d.DniWydluzonePozostalo);
    case CID_LAST_DATE: return DataCzas(d.OstatniKontakt);
    case CID_POSITION: return d.Lokalizacja;
    default: return {};
    }
}

RowColours TModelKierowcowStanu::cellColours(int row, int id) const
{
    if (row < 0 || row >= m_wiersze)
        return {};
    const TDriverInfo &d = *m_l.Kierowcy[std::size_t(row)];
    // The week colours depend on analysed data, so they wait for Przeanalizowany. The -1 stands in
    // the background place and the colour goes to the text, the same order as for the vehicle
    // status.
    if (id == CID_PREV_WRIDE && d.Przeanalizowany)
        return {-1, KolorPoprzedniegoTygodnia(d)};
    if (id == CID_WRIDE_INT && d.Przeanalizowany)
        return {-1, KolorObecnegoTygodnia(d)};
    return {};
}

} // namespace velmo::sledzenie
