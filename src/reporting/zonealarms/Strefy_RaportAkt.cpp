/*
 * Two lists are kept up to date here: the zone alarms active now and the last reported place of
 * each chosen vehicle. Tyknij counts timer ticks and, when due, runs OdswiezAlarmy and then
 * OdswiezPobyty. An alarm answer is parsed by CzytajAlarmy, merged into m_alarmy and ordered
 * through m_indeks, which the cell texts read. The stay rows are instead sorted in place, and they
 * must be created by UstawPobyty before a refresh can fill them. The alarm flag, the busy flag and
 * the counters link the refreshes with the clicks and the sound.
 */
#include "reporting/zonealarms/Strefy_RaportAkt.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "tables/AlarmyStref.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Strefy_RaportAkt {

namespace {

// Empty text, text that is no number and a value too large for an int all give def; surrounding
// blanks are ignored.
std::int32_t liczba(const QByteArray &v, std::int32_t def)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : def;
}

QString tekst(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

} // namespace

std::vector<TRekEkran> CzytajAlarmy(const QByteArray &odpowiedz,
                                    const std::function<std::int32_t(std::int32_t)> &idZSN)
{
    std::vector<TRekEkran> wynik;
    const QList<QByteArray> lines = velmo::splitLines(odpowiedz);
    int start = 0, first = -1, closing = -1;
    while (velmo::nextBlockRange(lines, "AALS", start, first, closing)) {
        // The next search begins after the closing line, so each block is read once.
        start = closing + 1;
        TRekEkran a;
        for (int i = first + 1; i < closing; ++i) {
            QByteArray tag, v;
            if (!ObslXML::RozbierzLinie(lines[i], tag, v))
                continue;
            if (tag == "SN") {
                const std::int32_t sn = liczba(v, 0);
                // A zero serial or a missing lookup gives id 0, which makes the check at the end
                // of the block drop the alarm.
                a.IdPojazdu = sn != 0 && idZSN ? idZSN(sn) : 0;
            } else if (tag == "IS") {
                a.IS = liczba(v, 0);
            } else if (tag == "IO") {
                a.IO = liczba(v, 0);
            } else if (tag == "CZ") {
                // A negative conversion result is raised to 0, so Czas never lies below zero.
                a.Czas = std::max<TDateTime>(0, Robocze::TekstXMLNaDataCzas(v));
            } else if (tag == "OP1") {
                a.Opis = tekst(v).left(TRekEkran::kDlugoscOpisu);
            } else if (tag == "K1") {
                a.K1 = liczba(v, 0);
            } else if (tag == "K2") {
                a.K2 = liczba(v, 16777215);
            } else if (tag == "B1") {
                a.B1 = liczba(v, 0);
            }
        }
        if (a.IdPojazdu != 0 && a.IS != 0 && a.IO != 0)
            wynik.push_back(std::move(a));
    }
    return wynik;
}

QString NazwaObiektu(std::int32_t b1, std::int32_t io)
{
    if (AlarmyStref::CzyKorytarz(b1))
        return OCacheDanychB ? OCacheDanychB->NazwaKorytarza(io)
                             : QStringLiteral("Korytarz:") + QString::number(io);
    return OCacheDanychB ? OCacheDanychB->NazwaObszaruWgIdSrv(io)
                         : QStringLiteral("Obszar:") + QString::number(io);
}

TPolozenie PolozenieOkna(const QRect &okno, const QRect &obszar, int dolOknaGlownego,
                         bool zachowajWysokosc)
{
    TPolozenie p{okno, -1};
    // Both right edges are inclusive pixel positions, so they compare directly. With a work area
    // ending at 1919, a window ending at 1999 exceeds it by 80 and is moved back to 1919 with its
    // width kept; one ending at 2069 exceeds it by 150 and stays where it is.
    const int nadmiar = okno.right() - obszar.right();
    if (nadmiar > 0 && nadmiar < 150)
        p.Okno.moveRight(obszar.right());
    // The top must be settled before the height limit, which is measured from it.
    if (p.Okno.top() <= dolOknaGlownego)
        p.Okno.moveTop(dolOknaGlownego + 1);
    if (!zachowajWysokosc) {
        // The bottom edge is inclusive, hence the 1: an area ending at 1039 and a top at 100 leave
        // 940 pixels. A window starting below the area would give a negative number, so the limit
        // stops at 0.
        p.MaksWysokosc = std::max(0, obszar.bottom() - p.Okno.top() + 1);
        if (p.Okno.height() > p.MaksWysokosc)
            p.Okno.setHeight(p.MaksWysokosc);
    }
    return p;
}

const std::vector<QString> &NaglowkiAlarmow()
{
    static const std::vector<QString> n = {QStringLiteral("Czas"), QStringLiteral("Pojazd"),
                                           QStringLiteral("Opis"), QStringLiteral("Alarm")};
    return n;
}

const std::vector<QString> &NaglowkiPobytow()
{
    static const std::vector<QString> n = {QStringLiteral("Pojazd"), QStringLiteral("Zgłoszenie"),
                                           QStringLiteral("Obszar / strefa")};
    return n;
}

TStrefyRaportAkt::TStrefyRaportAkt(TUslugi uslugi)
    : Uslugi(std::move(uslugi))
{}

// Ids become serials in the order of the filter; those without a positive serial are left out.
QByteArray TStrefyRaportAkt::SNFiltra() const
{
    QByteArrayList sns;
    for (std::int32_t id : Filtr) {
        const std::int32_t sn = Uslugi.SNPojazdu ? Uslugi.SNPojazdu(id) : 0;
        if (sn > 0)
            sns.append(QByteArray::number(sn));
    }
    return sns.join(',');
}

void TStrefyRaportAkt::UstawFiltr(const std::vector<std::int32_t> &ids)
{
    Filtr = ids;
    // The refresh is not made here but left to the timer: the counter goes to 117, and the fourth
    // tick takes it to 121, past the limit of 120.
    Ponow();
}

bool TStrefyRaportAkt::OdswiezAlarmy()
{
    // the request waits in a local event loop: a tick or a click meanwhile must not start another
    if (m_zajety || !Uslugi.Zapytanie)
        return false;
    m_zajety = true;
    QByteArray odpowiedz;
    const int status = Uslugi.Zapytanie(SNFiltra(), odpowiedz);
    // The flag is dropped before the status is looked at, so a failed request does not block the
    // following refreshes.
    m_zajety = false;
    if (status != 200) {
        // a failed or refused request says nothing about the alarms: the rows stay
        m_blad = status;
        return false;
    }
    m_blad.reset();
    const std::vector<TRekEkran> odebrane = CzytajAlarmy(odpowiedz, Uslugi.IdZSN);
    // Every row starts as unseen; those found in the answer are marked again below, and the rest
    // are removed as ended alarms.
    for (TRekEkran &r : m_alarmy)
        r.Widziany = false;
    // Vehicle and zone key together identify an alarm. The map holds positions, which stay right
    // during the merge because rows are only appended until it is over.
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> klucze;
    for (std::size_t i = 0; i < m_alarmy.size(); ++i)
        klucze.emplace(std::make_pair(m_alarmy[i].IdPojazdu, m_alarmy[i].IS), i);
    bool nowe = false;
    for (const TRekEkran &a : odebrane) {
        const auto k = std::make_pair(a.IdPojazdu, a.IS);
        const auto it = klucze.find(k);
        if (it != klucze.end()) {
            TRekEkran &r = m_alarmy[it->second];
            // The received record carries no names, so the ones looked up when the alarm first
            // appeared are saved across the assignment. A known alarm thus costs no further
            // lookups, and its new mark goes out.
            const QString pojazd = r.NazwaPojazdu, obiekt = r.NazwaObiektu;
            r = a;
            r.NazwaPojazdu = pojazd;
            r.NazwaObiektu = obiekt;
            r.Widziany = true;
            r.Nowy = false;
            continue;
        }
        TRekEkran r = a;
        r.NazwaPojazdu = Uslugi.NazwaPojazdu ? Uslugi.NazwaPojazdu(a.IdPojazdu)
                                             : QString::number(a.IdPojazdu);
        r.NazwaObiektu = (Uslugi.NazwaObiektu ? Uslugi.NazwaObiektu(a.B1, a.IO) : QString())
                                 .left(TRekEkran::kDlugoscNazwy);
        r.Widziany = true;
        r.Nowy = true;
        // The new key is entered as well, so a repeated block in the same answer updates this row
        // instead of adding another.
        klucze.emplace(k, m_alarmy.size());
        m_alarmy.push_back(std::move(r));
        nowe = true;
    }
    // Removal shifts the rows, which makes the positions in m_indeks stale; the sort right after
    // it rebuilds them and must not be left out.
    std::erase_if(m_alarmy, [](const TRekEkran &r) { return !r.Widziany; });
    SortujAlarmy();
    return nowe;
}

// Only the positions in m_indeks are sorted; m_alarmy keeps its own order. Any change in the
// number or order of its rows needs another call.
void TStrefyRaportAkt::SortujAlarmy()
{
    m_indeks.resize(m_alarmy.size());
    for (std::size_t i = 0; i < m_indeks.size(); ++i)
        m_indeks[i] = int(i);
    const auto &a = m_alarmy;
    // Rows of one vehicle run by time. The description and alarm columns fall back on this order
    // when their own values are equal.
    const auto poPojezdzie = [&](int x, int y) {
        const int c = QString::compare(a[x].NazwaPojazdu, a[y].NazwaPojazdu);
        if (c != 0)
            return c < 0;
        return a[x].Czas < a[y].Czas;
    };
    std::function<bool(int, int)> mniejszy;
    switch (m_kolumnaAlarmow) {
    case 1:
        mniejszy = poPojezdzie;
        break;
    case 2:
        mniejszy = [&](int x, int y) {
            const int c = QString::compare(a[x].Opis, a[y].Opis);
            return c != 0 ? c < 0 : poPojezdzie(x, y);
        };
        break;
    case 3:
        mniejszy = [&](int x, int y) {
            const bool ox = AlarmyStref::CzyObowiazkowa(a[x].B1);
            const bool oy = AlarmyStref::CzyObowiazkowa(a[y].B1);
            // When just one of the two is mandatory it goes first.
            return ox != oy ? ox : poPojezdzie(x, y);
        };
        break;
    default:
        mniejszy = [&](int x, int y) {
            return a[x].Czas < a[y].Czas;
        };
        break;
    }
    // Being stable, the sort leaves fully equal rows in the order they have in m_alarmy.
    std::stable_sort(m_indeks.begin(), m_indeks.end(), mniejszy);
}

bool TStrefyRaportAkt::NaglowekAlarmow(int kolumna)
{
    if (kolumna < 0 || kolumna > 3 || kolumna == m_kolumnaAlarmow)
        return false;
    m_kolumnaAlarmow = kolumna;
    SortujAlarmy();
    return true;
}

void TStrefyRaportAkt::KlikniecieAlarmow(int wiersz)
{
    // Flag and counter are cleared for a click on any row, the header included; only the new mark
    // needs a valid data row. With the counter at 0, the next alarm gets a full interval before
    // its sound.
    m_flagaAlarmu = false;
    m_licznikAlarmu = 0;
    if (wiersz >= 1 && wiersz <= int(m_indeks.size()))
        m_alarmy[std::size_t(m_indeks[std::size_t(wiersz - 1)])].Nowy = false;
}

const TRekEkran *TStrefyRaportAkt::Posortowany(int i) const
{
    if (i < 0 || i >= int(m_indeks.size()))
        return nullptr;
    // The pointer leads into m_alarmy and holds only until the next successful refresh changes the
    // rows; a sort alone does not harm it.
    return &m_alarmy[std::size_t(m_indeks[std::size_t(i)])];
}

int TStrefyRaportAkt::WierszeAlarmow() const
{
    // One row is the header, and an empty list still gets one blank data row: 0 alarms give 2
    // rows, 5 give 6.
    return std::max(2, int(m_alarmy.size()) + 1);
}

QString TStrefyRaportAkt::TekstBledu() const
{
    if (!m_blad)
        return {};
    return QStringLiteral("Ostatnie odświeżenie nie powiodło się (status %1) - pokazano alarmy "
                          "z poprzedniego odświeżenia")
            .arg(*m_blad);
}

// No list at all means every vehicle, while an empty list means none. The rows are made anew
// without positions, which the next OdswiezPobyty fills in.
void TStrefyRaportAkt::UstawPobyty(const std::optional<std::vector<std::int32_t>> &ids)
{
    m_pobyty.clear();
    if (Uslugi.Pojazdy)
        for (const TPojazd &p : Uslugi.Pojazdy()) {
            if (ids && std::find(ids->begin(), ids->end(), p.Id) == ids->end())
                continue;
            TRekAktPobyt r;
            r.IdPojazdu = p.Id;
            r.SN = p.SN;
            r.NazwaPojazdu = p.Nazwa;
            m_pobyty.push_back(std::move(r));
        }
    SortujPobyty();
}

void TStrefyRaportAkt::OdswiezPobyty()
{
    if (m_pobyty.empty() || !Uslugi.Pozycje)
        return;
    // One request covers all rows, and the map then finds each vehicle's position without
    // searching the answer again.
    std::vector<std::int32_t> ids;
    ids.reserve(m_pobyty.size());
    for (const TRekAktPobyt &r : m_pobyty)
        ids.push_back(r.IdPojazdu);
    std::map<std::int32_t, TPozycja> pozycje;
    // If the answer names a vehicle twice, emplace keeps the first position.
    for (const TPozycja &p : Uslugi.Pozycje(ids))
        pozycje.emplace(p.IdPojazdu, p);
    for (TRekAktPobyt &r : m_pobyty) {
        const auto it = pozycje.find(r.IdPojazdu);
        // A vehicle missing from the answer keeps its former time, place and areas.
        if (it == pozycje.end())
            continue;
        r.Czas = it->second.Czas;
        r.Dlugosc = it->second.Dlugosc;
        r.Szerokosc = it->second.Szerokosc;
        r.Obszary
                = (Uslugi.NazwyObszarow ? Uslugi.NazwyObszarow(r.Dlugosc, r.Szerokosc) : QString())
                          .left(TRekEkran::kDlugoscNazwy);
    }
}

void TStrefyRaportAkt::SortujPobyty()
{
    const auto poNazwie = [](const TRekAktPobyt &x, const TRekAktPobyt &y) {
        return QString::compare(x.NazwaPojazdu, y.NazwaPojazdu) < 0;
    };
    std::function<bool(const TRekAktPobyt &, const TRekAktPobyt &)> mniejszy = poNazwie;
    if (m_kluczPobytow == 2)
        mniejszy = [&](const TRekAktPobyt &x, const TRekAktPobyt &y) {
            return x.Czas != y.Czas ? x.Czas < y.Czas : poNazwie(x, y);
        };
    else if (m_kluczPobytow == 3)
        mniejszy = [&](const TRekAktPobyt &x, const TRekAktPobyt &y) {
            const int c = QString::compare(x.Obszary, y.Obszary);
            return c != 0 ? c < 0 : poNazwie(x, y);
        };
    std::stable_sort(m_pobyty.begin(), m_pobyty.end(), mniejszy);
    // Reversing the finished order also turns the tie-break round: with equal times or areas, the
    // names then run from last to first.
    if (m_odwrotnie)
        std::reverse(m_pobyty.begin(), m_pobyty.end());
}

void TStrefyRaportAkt::NaglowekPobytow(int kolumna)
{
    if (kolumna < 0 || kolumna > 2)
        return;
    // Keys are column numbers plus one, so column 1 has key 2. Pressing it first sorts by time
    // ascending, pressing it again reverses, and another column starts ascending once more.
    if (kolumna + 1 == m_kluczPobytow) {
        m_odwrotnie = !m_odwrotnie;
    } else {
        m_kluczPobytow = kolumna + 1;
        m_odwrotnie = false;
    }
    SortujPobyty();
}

int TStrefyRaportAkt::WierszePobytow() const
{
    return std::max(2, int(m_pobyty.size()) + 1);
}

TTykniecie TStrefyRaportAkt::Tyknij()
{
    TTykniecie t;
    // ticks that arrive while a refresh waits for its answer are not counted
    if (m_zajety)
        return t;
    // After Pokazano the counter stands at 115 and the sixth tick refreshes; in steady running it
    // starts from 0 and the 121st tick does, about every 60 seconds.
    if (++m_licznik > kOdswiezenie) {
        // The reset comes before the request, so a Ponow called while the request waits keeps its
        // shorter countdown.
        m_licznik = 0;
        if (OdswiezAlarmy())
            m_flagaAlarmu = true;
        OdswiezPobyty();
        t.Odswiezono = true;
    }
    // The counter advances only while the flag is up. The tick that raises it counts too, so from
    // 0 the sound comes on that tick's fifth successor and then every sixth tick.
    if (m_flagaAlarmu && ++m_licznikAlarmu >= kCoIleDzwiek) {
        m_licznikAlarmu = 0;
        t.Alarm = true;
    }
    return t;
}

QString TStrefyRaportAkt::TekstAlarmu(int kolumna, int wiersz) const
{
    if (wiersz == 0)
        return kolumna >= 0 && kolumna < 4 ? NaglowkiAlarmow()[std::size_t(kolumna)] : QString();
    // Row 1 is position 0 in the sort; a negative row or one past the data yields no record and so
    // an empty cell.
    const TRekEkran *r = Posortowany(wiersz - 1);
    if (!r)
        return {};
    switch (kolumna) {
    case 0:
        return velmo::fromCp1250(Robocze::DataCzasTekst(r->Czas));
    case 1:
        return r->NazwaPojazdu;
    case 2:
        return AlarmyStref::KomorkaOpisu(r->B1, r->IO, r->NazwaObiektu, r->Opis);
    case 3:
        return AlarmyStref::TekstAlarmu(r->B1);
    default:
        return {};
    }
}

QString TStrefyRaportAkt::TekstZgloszenia(TDateTime czas, TDateTime teraz)
{
    if (czas == 0)
        return {};
    // 1440 minutes are 24 hours, and a report exactly that old still shows its time.
    if (Robocze::RoznicaMinut(teraz - czas) <= 1440)
        return velmo::fromCp1250(Robocze::GodzMinTekst(czas));
    return QStringLiteral(">24h");
}

QString TStrefyRaportAkt::TekstPobytu(int kolumna, int wiersz) const
{
    if (wiersz == 0)
        return kolumna >= 0 && kolumna < 3 ? NaglowkiPobytow()[std::size_t(kolumna)] : QString();
    if (wiersz < 1 || wiersz > int(m_pobyty.size()))
        return {};
    const TRekAktPobyt &r = m_pobyty[std::size_t(wiersz - 1)];
    switch (kolumna) {
    case 0:
        return r.NazwaPojazdu;
    case 1:
        // The Teraz service replaces the clock when it is set, which lets a caller fix the current
        // time.
        return TekstZgloszenia(r.Czas, Uslugi.Teraz ? Uslugi.Teraz() : velmo::now());
    case 2:
        return r.Obszary;
    default:
        return {};
    }
}

} // namespace Strefy_RaportAkt
