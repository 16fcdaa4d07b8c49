/*
 * Turns a fuel dispenser's events into fuelings, merges in the deliveries from the invoices and
 * works out the tank level after each row, in tenths of a litre. bWyznaczClick checks the request
 * and passes it to Pobierz, whose callback PoPobraniu computes dispenser by dispenser through
 * WyznaczTankowania. The level steps walk the rows in time order, so that order must hold until
 * they are done. Levels found in one run are kept in a history file per dispenser and can anchor
 * the next run. The new rows and totals replace the old ones only after the last dispenser has
 * succeeded.
 */
#include "costs/RaportDystrybutorowLogika.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/RecordFiles.h"
#include "server/NWPomocniczeSrv.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_FakturyTank.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace RaportDystrybutorow {

namespace {

// Rounds a time in days to whole seconds, so that times differing only by floating-point noise or
// a trip through text compare equal: 0.5 gives 43200.
std::int64_t rdSekunda(TDateTime t)
{
    return std::llround(t * 86400.0);
}

// True when any of the event's four identifier words equals p. Pass a person above 0, since 0
// would match a word holding 0.
bool rdMaOsobe(const TRekZdarzenie &e, std::int32_t p)
{
    for (int i = 1; i <= 4; ++i)
        if (e.Id(i) == p)
            return true;
    return false;
}

// The first identifier word above 0 that is not a vehicle's key; 0 when none.
std::int32_t rdOsoba(const TRekZdarzenie &e, const std::vector<TRekKluczPojazdu> &indeks)
{
    for (int i = 1; i <= 4; ++i) {
        const std::int32_t id = e.Id(i);
        if (id > 0 && !ZnajdzKlucz(indeks, id))
            return id;
    }
    return 0;
}

// Letters a-z upper-cased, everything else as it is (the keypad text's items).
QString rdWielkieAZ(const QString &s)
{
    QString w = s;
    for (QChar &c : w)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return w;
}

std::int32_t rdZaokraglij(double v)
{
    return velmo::roundHalfEvenToInt(v);
}

} // namespace

// --- files and small helpers ------------------------------------------------------------------

QString PlikHistorii(std::int32_t sn)
{
    return velmo::programPath(QStringLiteral("dyst%1.dst").arg(sn));
}

// A file that does not exist counts as an empty history and a success, so a dispenser's first run
// works. False means that an existing file could not be opened or read; the reason goes to blad
// when one is given. Old contents of historia are dropped in either case.
bool CzytajHistorie(const QString &plik, std::vector<TRekStanZbiornika> &historia, QString *blad)
{
    historia.clear();
    QFile f(plik);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    const QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    // Only whole records are read; the bytes of an incomplete last record are ignored.
    const qsizetype n = b.size() / TRekStanZbiornika::kRozmiar;
    historia.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char *d = b.constData() + i * TRekStanZbiornika::kRozmiar;
        TRekStanZbiornika e;
        // A record starts with the time as an 8-byte double, followed at offset 8 by the 4-byte
        // level, both little-endian on any machine. ZapiszHistorie must keep the same layout.
        e.Czas = qFromLittleEndian<double>(d);
        e.Stan = qFromLittleEndian<std::int32_t>(d + 8);
        historia.push_back(e);
    }
    // WyznaczPoziomy looks for the nearest entry by walking from the start and stopping once the
    // distance grows, which works only in time order.
    std::stable_sort(historia.begin(), historia.end(),
                     [](const auto &x, const auto &y) { return x.Czas < y.Czas; });
    return true;
}

bool ZapiszHistorie(const QString &plik, const std::vector<TRekStanZbiornika> &historia,
                    QString *blad)
{
    // The buffer starts zeroed, so any bytes of a record past the first 12 are written as zeros.
    QByteArray b(qsizetype(historia.size()) * TRekStanZbiornika::kRozmiar, '\0');
    for (std::size_t i = 0; i < historia.size(); ++i) {
        char *d = b.data() + i * TRekStanZbiornika::kRozmiar;
        qToLittleEndian<double>(historia[i].Czas, d);
        qToLittleEndian<std::int32_t>(historia[i].Stan, d + 8);
    }
    return velmo::writeRecordFile(plik, b, blad);
}

// Vehicles without a positive key are left out. The order by key is what the binary search of
// ZnajdzKlucz relies on, and the stable sort makes the first vehicle in the list win when two
// share a key.
std::vector<TRekKluczPojazdu> IndeksKluczy(const std::vector<TPojazdBazy> &baza)
{
    std::vector<TRekKluczPojazdu> w;
    for (const TPojazdBazy &p : baza)
        if (p.Klucz > 0)
            w.push_back({p.Klucz, p.Id, p.SN, p.Nazwa.left(kDlugoscNazwy)});
    std::stable_sort(w.begin(), w.end(),
                     [](const auto &a, const auto &b) { return a.Klucz < b.Klucz; });
    return w;
}

// Needs an index sorted by key, as IndeksKluczy builds it. The result points into that vector, so
// it is valid only until the vector changes; null means that no vehicle has the key.
const TRekKluczPojazdu *ZnajdzKlucz(const std::vector<TRekKluczPojazdu> &indeks,
                                    std::int32_t klucz)
{
    const auto it = std::lower_bound(indeks.begin(), indeks.end(), klucz,
                                     [](const TRekKluczPojazdu &k, std::int32_t v) {
                                         return k.Klucz < v;
                                     });
    return it != indeks.end() && it->Klucz == klucz ? &*it : nullptr;
}

// Gives the form in which vehicle names are compared: whitespace removed and A-Z lower-cased, so
// "WX 12 AB" and "wx12ab" both become "wx12ab". Capitals outside A-Z keep their case.
QString NazwaPorownania(const QString &nazwa)
{
    QString w;
    w.reserve(nazwa.size());
    for (QChar c : nazwa) {
        if (c.isSpace())
            continue;
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
        w += c;
    }
    return w;
}

// The first vehicle whose name compares equal gives its serial number, and -1 means none. Each
// call normalizes the names again; TNazwyPojazdow is the form for many lookups.
std::int32_t SNPojazduWgNazwy(const std::vector<TPojazdBazy> &baza, const QString &tekst)
{
    const QString t = NazwaPorownania(tekst);
    for (const TPojazdBazy &p : baza)
        if (NazwaPorownania(p.Nazwa) == t)
            return p.SN;
    return -1;
}

// Normalizes each name once, so that SN answers like SNPojazduWgNazwy without walking the list for
// each text.
TNazwyPojazdow::TNazwyPojazdow(const std::vector<TPojazdBazy> &baza)
{
    m_sn.reserve(qsizetype(baza.size()));
    for (const TPojazdBazy &p : baza) {
        const QString k = NazwaPorownania(p.Nazwa);
        if (!m_sn.contains(k)) // the first vehicle of a name wins
            m_sn.insert(k, p.SN);
    }
}

std::int32_t TNazwyPojazdow::SN(const QString &tekst) const
{
    return m_sn.value(NazwaPorownania(tekst), -1);
}

// Reads the number in brackets after the last "STAN LICZNIKA", in any letter case: "STAN
// LICZNIKA:[123456]" gives 123456. The result is 0 when the label, the bracket or a valid number
// is absent.
std::int32_t LicznikZKlawiatury(const QString &klawiatura)
{
    const qsizetype p = klawiatura.lastIndexOf(QLatin1String("STAN LICZNIKA"), -1,
                                               Qt::CaseInsensitive);
    if (p < 0)
        return 0;
    // 13 is the length of "STAN LICZNIKA", so the search for the bracket starts right behind the
    // label.
    const qsizetype a = klawiatura.indexOf(u'[', p + 13);
    if (a < 0)
        return 0;
    // The closing bracket may be gone because Tankowania cuts the keypad text to a fixed length;
    // what is left is then read to its end.
    qsizetype b = klawiatura.indexOf(u']', a + 1);
    if (b < 0)
        b = klawiatura.size();
    bool ok = false;
    const int v = klawiatura.mid(a + 1, b - a - 1).trimmed().toInt(&ok);
    return ok ? std::int32_t(v) : 0;
}

QByteArray CzasD12(TDateTime czas)
{
    return Robocze::DataCzasTekstXML(czas);
}

// --- the fuelings -------------------------------------------------------------------------------

std::vector<TRekEkran> Tankowania(const std::vector<TRekZdarzenie> &zd,
                                  const std::vector<TRekKluczPojazdu> &indeks,
                                  const TNazwy &nazwy)
{
    // A fueling opens at the first event carrying a person and lasts until an event that no longer
    // carries that person in any word. That closing event still belongs to it, because its counter
    // shows what was dispensed up to then.
    std::vector<TRekEkran> w;
    std::int32_t otwarta = 0; // the person of the open fueling, 0 none
    int pierwsze = -1;
    // Builds the row of the open fueling from its first event and the event koniec, then marks
    // none as open. It may be called only while a fueling is open, as pierwsze is -1 otherwise.
    auto zamknij = [&](int koniec) {
        const TRekZdarzenie &a = zd[std::size_t(pierwsze)];
        const TRekZdarzenie &b = zd[std::size_t(koniec)];
        TRekEkran r;
        r.Rodzaj = kTankowanie;
        r.Czas = a.Czas();
        r.ZdPoczatek = a;
        r.ZdKoniec = b;
        r.IdKierowcy = otwarta;
        r.Kierowca = (nazwy.Kierowca ? nazwy.Kierowca(otwarta) : QString::number(otwarta))
                             .left(kDlugoscKlawiatury);
        r.PierwszeZd = pierwsze;
        r.OstatnieZd = koniec;
        // With counters 1000 and 1250 the amount is 250; with 1000 and 40 it is 40. A fueling that
        // dispensed nothing gives no row.
        const std::int32_t lpA = a.LicznikPaliwa(), lpB = b.LicznikPaliwa();
        // a counter that went back was reset during the fueling: it counted from 0
        r.Ilosc = lpB < lpA ? lpB : lpB - lpA;
        if (r.Ilosc != 0)
            w.push_back(std::move(r));
        otwarta = 0;
        pierwsze = -1;
    };
    for (int i = 0; i < int(zd.size()); ++i) {
        const TRekZdarzenie &e = zd[std::size_t(i)];
        // Closing comes before opening, so one event can end a fueling and start the next. Persons
        // 5, 5, 7 in events 0 to 2 give a fueling of 5 over events 0-2 and open one of 7 at event
        // 2.
        if (otwarta != 0 && !rdMaOsobe(e, otwarta))
            zamknij(i);
        if (otwarta == 0) {
            const std::int32_t p = rdOsoba(e, indeks);
            if (p > 0) {
                otwarta = p;
                pierwsze = i;
            }
        }
    }
    // A fueling still open when the events run out ends at the last one. If that is also its first
    // event, the amount is 0 and the row is dropped.
    if (otwarta != 0)
        zamknij(int(zd.size()) - 1);

    for (TRekEkran &r : w) {
        // the keypad's items and the vehicle keyed in (the last such item wins)
        QString klaw;
        for (int i = r.PierwszeZd; i <= r.OstatnieZd; ++i) {
            const TRekZdarzenie &e = zd[std::size_t(i)];
            if (e.KodZdarzenia() <= 0)
                continue;
            const QString nazwa = nazwy.Zdarzenie ? nazwy.Zdarzenie(e.KodZdarzenia()) : QString();
            const QString tekst = velmo::fromCp1250(e.TekstZdarzenia());
            if (!klaw.isEmpty())
                klaw += QStringLiteral("; ");
            klaw += nazwa + u':' + rdWielkieAZ(tekst);
            if (nazwa == QLatin1String("Pojazd") || nazwa == QLatin1String("nr_rejestracyjny"))
                r.Pojazd = tekst.toUpper();
        }
        // The text is cut here and again after the vehicle is appended, so a long keypad text can
        // push the vehicle out of Klawiatura. Pojazd is set separately and does not suffer from
        // that.
        klaw = klaw.left(kDlugoscKlawiatury);
        // a vehicle's key presented beside the driver's
        if (!klaw.isEmpty())
            klaw += QStringLiteral("; ");
        // Searches event by event and word by word, and stops at the first vehicle key. The
        // vehicle keyed in by hand takes precedence; the key fills Pojazd only when that is empty.
        const TRekKluczPojazdu *k = nullptr;
        for (int i = r.PierwszeZd; i <= r.OstatnieZd && !k; ++i)
            for (int j = 1; j <= 4 && !k; ++j) {
                const std::int32_t id = zd[std::size_t(i)].Id(j);
                if (id > 0)
                    k = ZnajdzKlucz(indeks, id);
            }
        if (k) {
            klaw += QStringLiteral("POJAZD: ") + k->Nazwa;
            if (r.Pojazd.isEmpty())
                r.Pojazd = k->Nazwa;
        }
        r.Klawiatura = klaw.left(kDlugoscKlawiatury);
        r.Licznik = LicznikZKlawiatury(r.Klawiatura);
        r.LicznikZSystemu = false;
    }
    return w;
}

// Marks a row whose odometer is not above that of the same vehicle's previous row. Readings 5000,
// 5200, 5200, 5100 mark the third and the fourth; equal readings count too. Rows without a vehicle
// are never marked.
void OznaczNizszeLiczniki(std::vector<TRekEkran> &wiersze)
{
    std::vector<std::size_t> kolej(wiersze.size());
    std::iota(kolej.begin(), kolej.end(), std::size_t(0));
    for (TRekEkran &r : wiersze)
        r.LicznikNizszy = false;
    // the list stays in time order (the tank levels walk it); only an index is ordered
    std::stable_sort(kolej.begin(), kolej.end(), [&](std::size_t a, std::size_t b) {
        // Rows of one vehicle must stand next to each other, by time, because the loop below
        // compares only neighbours.
        const QByteArray pa = velmo::toCp1250(wiersze[a].Pojazd);
        const QByteArray pb = velmo::toCp1250(wiersze[b].Pojazd);
        if (pa != pb)
            return pa < pb;
        return wiersze[a].Czas < wiersze[b].Czas;
    });
    for (std::size_t i = 1; i < kolej.size(); ++i) {
        const TRekEkran &p = wiersze[kolej[i - 1]];
        TRekEkran &r = wiersze[kolej[i]];
        if (!r.Pojazd.isEmpty() && r.Pojazd == p.Pojazd && p.Licznik >= r.Licznik)
            r.LicznikNizszy = true;
    }
}

// Inserts the invoices of the period as delivery rows. The rows must already be in time order; a
// delivery goes behind rows of the same time, so the order holds for the level steps.
void DodajDostawy(std::vector<TRekEkran> &wiersze, const TOBXML_FakTank &faktury, std::int32_t sn,
                  std::int32_t pojemnosc, TDateTime od, TDateTime do_)
{
    std::vector<TRekBXML_FakTank *> lista;
    faktury.FakturyPojazduWOkresie(sn, lista, od, do_);
    for (const TRekBXML_FakTank *f : lista) {
        TRekEkran r;
        r.Rodzaj = kDostawa;
        r.Kolor = kKolorDostawy;
        r.KolorNapisu = 0xFFFF;
        r.Czas = f->DATA;
        // Litres become tenths of a litre, the unit of the fuelings: 1000.5 gives 10005.
        r.Ilosc = rdZaokraglij(TOBXML_FakTank::Litry(*f) * 10);
        // With 1 the delivery filled the tank, so the level after it is the capacity. With 2 the
        // level after it equals the delivered amount, so the tank was empty before. Other values
        // leave the level to be computed.
        if (f->I_TKP == 1) {
            r.Stan = pojemnosc * 10;
            r.StanZnany = true;
        } else if (f->I_TKP == 2) {
            r.Stan = r.Ilosc;
            r.StanZnany = true;
        }
        r.KolorNapisuUwagi = 0;
        r.KolorTlaUwagi = velmo::kolorRGB(255, 255, 255);
        const auto it = std::find_if(wiersze.begin(), wiersze.end(),
                                     [&](const TRekEkran &w) { return w.Czas > r.Czas; });
        wiersze.insert(it, std::move(r));
    }
}

// Finds one anchor row with a known level and carries that level to the rows before and after it.
// Stan is the level after its row. Without an anchor it returns false and leaves the levels alone.
// Rows and history must be in time order.
bool WyznaczPoziomy(std::vector<TRekEkran> &wiersze, std::vector<TRekStanZbiornika> &historia)
{
    if (wiersze.empty())
        return false;
    int kotwica = -1;
    std::int32_t przed = 0; // the level before the anchor row
    for (int i = 0; i < int(wiersze.size()); ++i) {
        const TRekEkran &r = wiersze[std::size_t(i)];
        // The first delivery with a known level is preferred to anything in the history.
        if (r.Rodzaj == kDostawa && r.StanZnany) {
            kotwica = i;
            przed = r.Stan - r.Ilosc;
            // what lies after a known level is computed again
            std::erase_if(historia, [&](const TRekStanZbiornika &e) { return e.Czas >= r.Czas; });
            break;
        }
    }
    if (kotwica < 0) {
        if (historia.empty())
            return false;
        auto odl = [](TDateTime a, TDateTime b) { return std::abs(a - b); };
        const TDateTime t0 = wiersze.front().Czas;
        std::size_t best = 0;
        for (std::size_t i = 1; i < historia.size(); ++i) {
            // The distance to t0 first falls and then rises in sorted history, so the walk can
            // stop at the first rise. On a tie the later entry is taken.
            if (odl(historia[i].Czas, t0) <= odl(historia[best].Czas, t0))
                best = i;
            else
                break;
        }
        const TRekStanZbiornika &e = historia[best];
        // The nearest entry is the newest one, which may be long out of date, so it counts only
        // within kOdlegloscHistorii of the first row. A history of one entry also comes here.
        if (best + 1 == historia.size()) {
            if (!(odl(e.Czas, t0) < kOdlegloscHistorii))
                return false;
            kotwica = 0;
        } else if (best == 0) {
            // The nearest entry is the oldest one and the rows may begin well before it, so the
            // anchor is the row closest to that entry, under the same distance limit.
            std::size_t rb = 0;
            for (std::size_t i = 1; i < wiersze.size(); ++i) {
                if (odl(wiersze[i].Czas, e.Czas) <= odl(wiersze[rb].Czas, e.Czas))
                    rb = i;
                else
                    break;
            }
            if (!(odl(wiersze[rb].Czas, e.Czas) < kOdlegloscHistorii))
                return false;
            kotwica = int(rb);
        } else {
            // The first row falls among the stored entries, so the nearest one is used without a
            // distance limit.
            kotwica = 0;
        }
        TRekEkran &a = wiersze[std::size_t(kotwica)];
        a.Stan = e.Stan;
        // A fueling lowers the level and a delivery raises it, so the level before the row is
        // found by undoing its amount.
        przed = a.Rodzaj == kTankowanie ? a.Stan + a.Ilosc : a.Stan - a.Ilosc;
    }
    std::int32_t v = przed;
    // Going back, each row ends at the level with which the next one began. If the anchor began at
    // 5000 and a fueling of 300 precedes it, that fueling gets 5000 and the row before it 5300.
    for (int i = kotwica - 1; i >= 0; --i) {
        TRekEkran &r = wiersze[std::size_t(i)];
        r.Stan = v;
        v += r.Rodzaj == kTankowanie ? r.Ilosc : -r.Ilosc;
    }
    v = wiersze[std::size_t(kotwica)].Stan;
    // Going forward from 5000, a fueling of 300 gives 4700 and a delivery of 10000 then gives
    // 14700. A delivery of known level restarts the count from its own value.
    for (std::size_t i = std::size_t(kotwica) + 1; i < wiersze.size(); ++i) {
        TRekEkran &r = wiersze[i];
        if (r.Rodzaj == kTankowanie) {
            v -= r.Ilosc;
            r.Stan = v;
        } else if (r.StanZnany) {
            v = r.Stan;
        } else {
            v += r.Ilosc;
            r.Stan = v;
        }
    }
    return true;
}

// Takes the current level in whole litres as the level after the last row and works backwards,
// replacing computed levels until it meets a delivery of known level. With 500 litres and a last
// fueling of 300 tenths, the last row gets 5000 and the one before it 5300. Zero or less means no
// reading and changes nothing.
void ZastosujBiezacyStan(std::vector<TRekEkran> &wiersze, std::int32_t litry)
{
    if (litry <= 0)
        return;
    std::int32_t v = litry * 10;
    for (auto it = wiersze.rbegin(); it != wiersze.rend(); ++it) {
        if (it->Rodzaj == kTankowanie) {
            it->Stan = v;
            v += it->Ilosc;
        } else if (it->StanZnany) {
            break;
        } else {
            it->Stan = v;
            v -= it->Ilosc;
        }
    }
}

// Merges the rows' levels into the history and keeps it sorted. An entry of exactly the same time
// is overwritten, so repeating a period does not pile up duplicates. Levels of 0 or below are not
// stored.
void DopiszDoHistorii(const std::vector<TRekEkran> &wiersze,
                      std::vector<TRekStanZbiornika> &historia)
{
    auto mniej = [](const TRekStanZbiornika &a, const TRekStanZbiornika &b) {
        return a.Czas < b.Czas;
    };
    std::stable_sort(historia.begin(), historia.end(), mniej);
    for (const TRekEkran &r : wiersze) {
        if (r.Stan <= 0)
            continue;
        const TRekStanZbiornika e{r.Czas, r.Stan};
        const auto it = std::lower_bound(historia.begin(), historia.end(), e, mniej);
        if (it != historia.end() && it->Czas == r.Czas)
            it->Stan = r.Stan;
        else
            historia.insert(it, e);
    }
}

std::vector<TDanaZbiornika> CzytajDaneZbiornika(const QList<QByteArray> &odpowiedz)
{
    std::vector<TDanaZbiornika> w;
    if (odpowiedz.size() < 4)
        return w;
    // The first two lines and the last one are not read as data, which is why fewer than four
    // lines give nothing. A data line is "time;change;level", and one with an empty or absent
    // field is skipped.
    for (qsizetype i = 2; i + 1 < odpowiedz.size(); ++i) {
        const QList<QByteArray> pola = odpowiedz[i].trimmed().split(';');
        if (pola.size() < 3 || pola[0].isEmpty() || pola[1].isEmpty() || pola[2].isEmpty())
            continue;
        TDanaZbiornika d;
        d.Czas = Robocze::TekstXMLNaDataCzas(pola[0]);
        d.Zmiana = Robocze::TekstNaLiczbeDef(pola[1], 0);
        d.Stan = Robocze::TekstNaLiczbeDef(pola[2], 0);
        w.push_back(d);
    }
    return w;
}

// Replaces amounts and levels with the tank's own readings. With no readings the rows stay as they
// are, but once there are some, a row without a match gets level 0.
void ZastosujDaneZbiornika(std::vector<TRekEkran> &wiersze, const std::vector<TDanaZbiornika> &dane)
{
    if (dane.empty())
        return;
    for (TRekEkran &r : wiersze) {
        const bool tank = r.Rodzaj == kTankowanie;
        auto pasuje = [&](const TDanaZbiornika &d) {
            // A fueling may match only a change of 0 or below and a delivery only one of 0 or
            // above, so close events of opposite kinds are not mixed up.
            return tank ? d.Zmiana <= 0 : d.Zmiana >= 0;
        };
        const std::int64_t s = rdSekunda(r.Czas);
        const TDanaZbiornika *traf = nullptr;
        for (const TDanaZbiornika &d : dane)
            if (pasuje(d) && rdSekunda(d.Czas) == s) {
                traf = &d;
                break;
            }
        // Without a reading in the same second, one within kOdlegloscDanychZbiornika seconds will
        // do; of several, the last in the list is kept.
        if (!traf)
            for (const TDanaZbiornika &d : dane)
                if (pasuje(d) && std::llabs(rdSekunda(d.Czas) - s) < kOdlegloscDanychZbiornika)
                    traf = &d;
        if (!traf) {
            r.Stan = 0;
            continue;
        }
        // A change of -30.5 litres becomes -305, and a fueling's amount is stored as positive 305.
        // Levels are scaled to tenths in the same way.
        const std::int32_t zmiana = rdZaokraglij(traf->Zmiana * 10);
        r.Ilosc = tank ? -zmiana : zmiana;
        r.Stan = rdZaokraglij(traf->Stan * 10);
    }
}

// Totals count fuelings only, grouped by the texts shown for driver and vehicle. A fueling without
// a vehicle counts for its driver and in "Ogółem" but in no vehicle row. The "Ogółem" row comes
// last and is present even when there are no fuelings.
void Podsumuj(const std::vector<TRekEkran> &wiersze, std::vector<TRekEkranKier> &kierowcy,
              std::vector<TRekEkranPoj> &pojazdy)
{
    std::map<QString, TRekEkranKier> k;
    std::map<QString, TRekEkranPoj> p;
    TRekEkranKier razem;
    razem.Kierowca = QStringLiteral("Ogółem");
    for (const TRekEkran &r : wiersze) {
        if (r.Rodzaj != kTankowanie)
            continue;
        TRekEkranKier &kk = k[r.Kierowca];
        kk.Kierowca = r.Kierowca;
        kk.IdKierowcy = r.IdKierowcy;
        ++kk.Liczba;
        kk.Ilosc += r.Ilosc;
        ++razem.Liczba;
        razem.Ilosc += r.Ilosc;
        if (!r.Pojazd.isEmpty()) {
            TRekEkranPoj &pp = p[r.Pojazd];
            pp.Pojazd = r.Pojazd;
            ++pp.Liczba;
            pp.Ilosc += r.Ilosc;
        }
    }
    kierowcy.clear();
    for (auto &[n, v] : k)
        kierowcy.push_back(std::move(v));
    kierowcy.push_back(std::move(razem));
    pojazdy.clear();
    for (auto &[n, v] : p)
        pojazdy.push_back(std::move(v));
}

// --- the pages ---------------------------------------------------------------------------------

void Sortuj(std::vector<TRekEkran> &wiersze, int rodzajKolumny)
{
    // Texts are ordered by their cp1250 bytes, not by the rules of a language.
    auto tekst = [](const QString &s) { return velmo::toCp1250(s); };
    auto klucz = [&](const TRekEkran &a, const TRekEkran &b) -> int {
        switch (rodzajKolumny) {
        case 2:
            return tekst(a.Kierowca).compare(tekst(b.Kierowca));
        case 3:
        case 4:
            // Comparing both ways gives -1, 0 or 1 without a subtraction that could overflow.
            return (a.Ilosc > b.Ilosc) - (a.Ilosc < b.Ilosc);
        case 5:
            return (a.Stan > b.Stan) - (a.Stan < b.Stan);
        case 6:
            return tekst(a.Pojazd).compare(tekst(b.Pojazd));
        case 7:
            return (a.Licznik > b.Licznik) - (a.Licznik < b.Licznik);
        case 8:
            return tekst(a.NazwaDystrybutora).compare(tekst(b.NazwaDystrybutora));
        case 9:
            return tekst(a.Uwaga).compare(tekst(b.Uwaga));
        default:
            return 0;
        }
    };
    std::stable_sort(wiersze.begin(), wiersze.end(), [&](const TRekEkran &a, const TRekEkran &b) {
        const int k = klucz(a, b);
        // Time decides between equal keys, and also alone for a column that has no key of its own.
        return k != 0 ? k < 0 : a.Czas < b.Czas;
    });
}

// The pointers lead into wiersze, so they are valid only until that vector is resized or sorted
// again. An id of 0 stands for no driver and gives nothing.
std::vector<TRekEkran *> SzczegolyKierowcy(std::vector<TRekEkran> &wiersze, std::int32_t id)
{
    std::vector<TRekEkran *> w;
    if (id == 0)
        return w;
    for (TRekEkran &r : wiersze)
        if (r.IdKierowcy == id)
            w.push_back(&r);
    return w;
}

// Works on copies, so its marks, distances and averages do not touch the report's rows. The input
// must be in time order, as each odometer is compared with the one before.
std::vector<TRekEkran> SzczegolyPojazdu(const std::vector<TRekEkran> &wiersze,
                                        const QString &pojazd)
{
    std::vector<TRekEkran> w;
    if (pojazd.isEmpty())
        return w;
    for (const TRekEkran &r : wiersze)
        if (r.Pojazd == pojazd)
            w.push_back(r);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i].LicznikNizszy = i > 0 && w[i - 1].Licznik >= w[i].Licznik;
    if (w.empty())
        return w;
    w[0].Dystans = 0;
    w[0].SrZuzycie = 0;
    // Fuel adds up from the second row on, since the first one only supplies the starting
    // odometer.
    std::int64_t paliwo = 0;
    std::int32_t poprzedni = w[0].Licznik;
    for (std::size_t i = 1; i < w.size(); ++i) {
        TRekEkran &r = w[i];
        paliwo += r.Ilosc;
        r.Dystans = 0;
        r.SrZuzycie = 0;
        // A reading that is not higher gives no distance, but its fuel stays in paliwo and the
        // earlier odometer stays the base, so the next good reading covers both fuelings.
        if (r.LicznikNizszy)
            continue;
        r.Dystans = r.Licznik - poprzedni;
        if (r.Dystans > 0) {
            // Tenths of a litre per kilometre times 10 gives litres per 100 km: 400 tenths over
            // 500 km is 8.0.
            r.SrZuzycie = double(paliwo) / r.Dystans * 10;
            paliwo = 0;
            poprzedni = r.Licznik;
        }
    }
    return w;
}

// --- the computation ----------------------------------------------------------------------------

// The rows by time, equal times in their order; the rows are large, so one dispenser's rows,
// already in time order, are not moved at all.
void TRaportDystrybutorow::sortujWgCzasu(std::vector<TRekEkran> &wiersze)
{
    const auto wczesniej = [](const TRekEkran &a, const TRekEkran &b) { return a.Czas < b.Czas; };
    if (!std::is_sorted(wiersze.begin(), wiersze.end(), wczesniej))
        std::stable_sort(wiersze.begin(), wiersze.end(), wczesniej);
}

// Sets the default for each function through which the report reaches the rest of the program; a
// caller may replace them. Pobierz and Teraz must stay set, as they are called without a test,
// while the others are checked before use.
TRaportDystrybutorow::TRaportDystrybutorow()
{
    Pobierz = [](const TZlecenie &z, std::function<void()> poPobraniu) {
        // With nothing to download the callback runs at once, so the computation still takes place
        // and the busy flag is cleared.
        if (!OEventyToLocalCache || z.Pojazdy.isEmpty()) {
            poPobraniu();
            return;
        }
        OEventyToLocalCache->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.Poczatek, z.Koniec,
                                          z.Tryb, z.Przelicz, std::move(poPobraniu),
                                          QStringLiteral("Dystrybutor"), 1);
    };
    NiePrzeliczajOstatniejDoby = [] {
        return oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    };
    CzytajZdarzenia = [](std::int32_t sn, std::int64_t od, std::int64_t do_) {
        TOEV_Odczyt czytnik;
        czytnik.WczytajZCache(sn, od, do_);
        // The explicit move is needed because a member of a local object would otherwise be
        // copied.
        return std::move(czytnik.Zdarzenia);
    };
    WejsciaWirtualne = [](std::int32_t sn, std::vector<TRekZdarzenie> &zd) {
        EVObliczenia::PrzetworzWejsciaWirtualne(sn, zd);
    };
    Baza = [] {
        std::vector<TPojazdBazy> w;
        if (!OWarstwaBaz)
            return w;
        for (const auto &p : OWarstwaBaz->Pojazdy()) {
            TPojazdBazy b;
            b.Id = p->Id;
            b.SN = p->SN;
            b.Nazwa = p->NazwaTekst();
            b.Klucz = p->Identyfikator;
            b.TP1 = p->TP1;
            b.KSY31 = p->KSY31;
            w.push_back(std::move(b));
        }
        return w;
    };
    Nazwy.Kierowca = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString::number(id);
    };
    Nazwy.Zdarzenie = [](std::int32_t kod) {
        return OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(kod) : QString();
    };
    // WyslijRozkaz tells a done command by 0; the steps read the server's 200
    Wyslij = [](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        const int wynik = NWPomocniczeSrv::WyslijRozkaz(linie, odp);
        return wynik == 0 ? 200 : wynik;
    };
    Uwaga = [](std::int32_t sn, TDateTime czas, std::int32_t rodzaj) {
        TUwaga u;
        if (OCacheUwag) {
            const TOCacheUwag::Wynik w = OCacheUwag->PobierzUwage(kRodzajUwag, sn, czas, rodzaj);
            u.Tekst = w.tekst;
            u.KolorNapisu = w.kolorNapisu;
            u.KolorTla = w.kolorTla;
        }
        return u;
    };
    Teraz = [] { return velmo::now(); };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
}

// An empty list keeps the present choice. An id absent from the vehicle base stays in the list,
// with its serial number and capacity at their defaults.
void TRaportDystrybutorow::UstawDystrybutory(const std::vector<std::int32_t> &ids)
{
    if (ids.empty())
        return;
    const std::vector<TPojazdBazy> baza = Baza ? Baza() : std::vector<TPojazdBazy>{};
    Dystrybutory.clear();
    for (const std::int32_t id : ids) {
        TRekDystrybutor d;
        d.IdPojazdu = id;
        const auto it = std::find_if(baza.begin(), baza.end(),
                                     [&](const TPojazdBazy &p) { return p.Id == id; });
        if (it != baza.end()) {
            d.SN = it->SN;
            // The low 16 bits are the capacity in litres and the rest is masked off: 0x12710 gives
            // 0x2710, which is 10000.
            d.Pojemnosc = it->KSY31 & 0xFFFF;
        }
        d.Nazwa = (NazwaPojazdu ? NazwaPojazdu(id) : QString()).left(kDlugoscNazwy);
        Dystrybutory.push_back(std::move(d));
    }
}

TRaportDystrybutorow::~TRaportDystrybutorow() = default;

void TRaportDystrybutorow::Wyczysc()
{
    m_wiersze.clear();
    m_kierowcy.clear();
    m_pojazdy.clear();
}

// Takes finished rows instead of computing them and derives the totals as PoPobraniu does.
void TRaportDystrybutorow::UstawWiersze(std::vector<TRekEkran> wiersze)
{
    m_wiersze = std::move(wiersze);
    Podsumuj(m_wiersze, m_kierowcy, m_pojazdy);
    sortujWgCzasu(m_wiersze);
}

// False means that nothing was started, because a run is in progress or the request was refused
// with a message. True means that the request was handed over; its outcome comes through
// PoWyznaczeniu.
bool TRaportDystrybutorow::bWyznaczClick()
{
    if (m_zajety)
        return false;
    // An end in the future is moved back to the present, and the changed value stays in Koniec for
    // the later steps.
    const TDateTime teraz = Teraz();
    if (Koniec > teraz)
        Koniec = teraz;
    if (Dystrybutory.empty()) {
        velmo::ui().showMessage(QStringLiteral("Proszę wybrać dystrybutor"),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
        return false;
    }
    if (std::floor(Koniec) < std::floor(Poczatek)) {
        velmo::ui().showMessage(QStringLiteral("Niepoprawny zakres dat"), QStringLiteral("Uwaga"),
                                velmo::MessageKind::Warning);
        return false;
    }
    m_zajety = true;
    TZlecenie z;
    // Joins the serial numbers with commas, as in "12,15"; dispensers without a positive one are
    // left out.
    for (const TRekDystrybutor &d : Dystrybutory)
        if (d.SN > 0)
            z.Pojazdy += (z.Pojazdy.isEmpty() ? "" : ",") + QByteArray::number(d.SN);
    // The download starts two days early because PoPobraniu also reads events from two days before
    // the period.
    z.DzienOd = std::int32_t(velmo::dayNumber(Poczatek) - 2);
    z.DzienDo = std::int32_t(velmo::dayNumber(Koniec));
    z.Poczatek = Poczatek;
    z.Koniec = Koniec;
    z.Tryb = NiePrzeliczajOstatniejDoby && NiePrzeliczajOstatniejDoby() ? 1 : 3;
    z.Przelicz = Przelicz;
    // The busy flag is set before this call, since the callback may run before Pobierz returns.
    // The callback holds a bare this, so the object must outlive the request.
    Pobierz(z, [this] { PoPobraniu(); });
    return true;
}

// Ends each run, good or bad. The busy flag is cleared before the message and PoWyznaczeniu, so a
// new run can be started from there.
void TRaportDystrybutorow::zakoncz(bool ok, const QString &blad)
{
    m_zajety = false;
    Wyliczono = true;
    if (!ok)
        velmo::ui().showMessage(blad, QStringLiteral("Błąd"), velmo::MessageKind::Error);
    if (PoWyznaczeniu)
        PoWyznaczeniu(ok, blad);
}

void TRaportDystrybutorow::PoPobraniu()
{
    if (PrzedObliczeniem)
        PrzedObliczeniem();
    // Options, vehicles and the key index are renewed once per run, before the first dispenser,
    // because WyznaczTankowania reads them.
    m_opcje.Wczytaj();
    m_baza = Baza ? Baza() : std::vector<TPojazdBazy>{};
    m_klucze = IndeksKluczy(m_baza);
    const int n = int(Dystrybutory.size());
    if (Postep)
        Postep(0, n);
    std::vector<TRekEkran> zebrane;
    for (int i = 0; i < n; ++i) {
        const TRekDystrybutor &d = Dystrybutory[std::size_t(i)];
        std::vector<TRekEkran> wiersze;
        if (d.SN > 0) {
            std::vector<TRekZdarzenie> zd;
            // Two extra days on both sides let a fueling that crosses an edge of the period be
            // seen whole; rows that start outside are removed later.
            if (CzytajZdarzenia)
                zd = CzytajZdarzenia(d.SN, velmo::dayNumber(Poczatek) - 2,
                                     velmo::dayNumber(Koniec) + 2);
            QString blad;
            if (!WyznaczTankowania(d, zd, wiersze, blad)) {
                // the earlier report stays as it was
                zakoncz(false, blad);
                return;
            }
        }
        zebrane.reserve(zebrane.size() + wiersze.size());
        for (TRekEkran &r : wiersze) {
            r.IdDystrybutora = d.IdPojazdu;
            r.SNDystrybutora = d.SN;
            r.NazwaDystrybutora = d.Nazwa.left(kDlugoscNazwy);
            zebrane.push_back(std::move(r));
        }
        if (Postep)
            Postep(i + 1, n);
    }
    m_wiersze = std::move(zebrane);
    Podsumuj(m_wiersze, m_kierowcy, m_pojazdy);
    sortujWgCzasu(m_wiersze);
    zakoncz(true, QString());
}

// Takes one dispenser from events to finished rows. The events must be prepared before Tankowania
// splits them, and each later step uses what the previous ones filled in. No events means success
// with no rows, without touching invoices or history.
bool TRaportDystrybutorow::WyznaczTankowania(const TRekDystrybutor &d,
                                             std::vector<TRekZdarzenie> &zd,
                                             std::vector<TRekEkran> &wiersze, QString &blad)
{
    wiersze.clear();
    if (zd.empty())
        return true;
    EVObliczenia::OznaczZmianyIdentyfikatorow(zd);
    if (WejsciaWirtualne)
        WejsciaWirtualne(d.SN, zd);
    wiersze = Tankowania(zd, m_klucze, Nazwy);
    // Odometers from the system come before the marking of lower ones, which compares the final
    // readings.
    if (m_opcje.LKMSystem)
        PobierzLicznikiZSystemu(wiersze);
    OznaczNizszeLiczniki(wiersze);
    if (!WyznaczStanyZbiornika(d, wiersze, blad))
        return false;
    PobierzStanyZbiornika(d, wiersze);
    for (TRekEkran &r : wiersze) {
        if (!Uwaga)
            break;
        const TUwaga u = Uwaga(d.SN, r.Czas, r.Rodzaj);
        r.Uwaga = u.Tekst.left(kDlugoscUwagi);
        r.KolorNapisuUwagi = u.KolorNapisu;
        r.KolorTlaUwagi = u.KolorTla;
    }
    // The cut to the period comes last, so fuelings in the extra days still take part in the
    // levels and the odometer comparison. A fueling belongs to the period by the time of its first
    // event.
    std::erase_if(wiersze,
                  [&](const TRekEkran &r) { return r.Czas < Poczatek || r.Czas > Koniec; });
    return true;
}

bool TRaportDystrybutorow::WyznaczStanyZbiornika(const TRekDystrybutor &d,
                                                 std::vector<TRekEkran> &wiersze, QString &blad)
{
    TOBXML_FakTank faktury(nullptr, FolderFaktur);
    faktury.Wczytaj(); // a missing table gives no deliveries
    DodajDostawy(wiersze, faktury, d.SN, d.Pojemnosc, Poczatek, Koniec);

    const QString plik = PlikHistorii(d.SN);
    std::vector<TRekStanZbiornika> historia;
    QString powod;
    if (!CzytajHistorie(plik, historia, &powod)) {
        blad = QStringLiteral("Nie można odczytać pliku %1: %2").arg(plik, powod);
        return false;
    }
    // The result is not needed: without an anchor the current level may still fill the rows below.
    WyznaczPoziomy(wiersze, historia);
    // The current level fits the end of the last row only if the period ended recently; for an
    // older one, later fuelings and deliveries would lie in between.
    if (Teraz() < Koniec + kOknoBiezacegoStanu)
        ZastosujBiezacyStan(wiersze, AktualnePaliwo(d.SN));
    // Stored before PobierzStanyZbiornika runs, so the history holds the levels computed here and
    // not the tank's readings.
    DopiszDoHistorii(wiersze, historia);
    if (!ZapiszHistorie(plik, historia, &powod)) {
        blad = QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, powod);
        return false;
    }
    return true;
}

// Asks for whole days, from midnight of the first day to midnight after the last. If the command
// fails, the computed levels stay.
void TRaportDystrybutorow::PobierzStanyZbiornika(const TRekDystrybutor &d,
                                                 std::vector<TRekEkran> &wiersze)
{
    if (!Wyslij)
        return;
    const QList<QByteArray> linie{
            QByteArrayLiteral("<ROZKAZ>DystrybGetTank</ROZKAZ>"),
            "<SN>" + QByteArray::number(d.SN) + "</SN>",
            "<OKRESOD>" + CzasD12(std::floor(Poczatek)) + "</OKRESOD>",
            "<OKRESDO>" + CzasD12(std::floor(Koniec) + 1) + "</OKRESDO>"};
    QList<QByteArray> odp;
    if (Wyslij(linie, odp) != 200)
        return;
    ZastosujDaneZbiornika(wiersze, CzytajDaneZbiornika(odp));
}

// Asks for the odometers of recent fuelings whose vehicle is found by name and whose own reading
// is below kNiskiLicznik, then writes the answers into the rows.
void TRaportDystrybutorow::PobierzLicznikiZSystemu(std::vector<TRekEkran> &wiersze)
{
    if (!Wyslij)
        return;
    const TDateTime teraz = Teraz();
    const TNazwyPojazdow nazwy(m_baza);
    // Runs parallel to wiersze, so no row may be added, removed or moved before the answers are
    // applied; -1 keeps a row out of both the question and the matching.
    std::vector<std::int32_t> sny(wiersze.size(), -1);
    for (std::size_t i = 0; i < wiersze.size(); ++i)
        if (wiersze[i].Rodzaj == kTankowanie && teraz - wiersze[i].Czas < kWiekLicznikow)
            sny[i] = nazwy.SN(wiersze[i].Pojazd);
    QList<QByteArray> linie{QByteArrayLiteral("<ROZKAZ>GetKilometry2</ROZKAZ>")};
    for (std::size_t i = 0; i < wiersze.size(); ++i)
        if (sny[i] >= 0 && wiersze[i].Licznik < kNiskiLicznik)
            linie << "<SND>" + QByteArray::number(sny[i]) + ';' + CzasD12(wiersze[i].Czas)
                             + "</SND>";
    QList<QByteArray> odp;
    velmo::ui().setBusyCursor(true);
    const int wynik = Wyslij(linie, odp);
    // Switched back before the result is tested, so a failed command does not leave the busy
    // cursor on.
    velmo::ui().setBusyCursor(false);
    if (wynik != 200)
        return;
    for (const QByteArray &l : odp) {
        QByteArray w;
        // An answer holds the serial number, the time and the kilometres, split by semicolons. A
        // line that lacks one of them or has an invalid one is skipped, as is a reading of -1.
        if (!ObslXML::WartoscZnacznika(l, "LKM", w))
            continue;
        const QList<QByteArray> pola = w.split(';');
        if (pola.size() < 3)
            continue;
        bool ok = false;
        const int sn = pola[0].trimmed().toInt(&ok);
        if (!ok || sn < 1)
            continue;
        const TDateTime czas = Robocze::TekstXMLNaDataCzas(pola[1].trimmed());
        if (czas <= 0)
            continue;
        const int km = pola[2].trimmed().toInt(&ok);
        if (!ok || km == -1)
            continue;
        // An answer is matched by serial number and second, and can fill several rows. Whole
        // seconds are compared because the time went out and came back as text.
        for (std::size_t i = 0; i < wiersze.size(); ++i) {
            // sny[i] is set only for recent fuelings
            if (sny[i] != sn || rdSekunda(wiersze[i].Czas) != rdSekunda(czas))
                continue;
            wiersze[i].Licznik = km;
            wiersze[i].LicznikZSystemu = true;
        }
    }
}

// Gives the current level in whole litres from the first answer line that has one. A failed
// command, no such line or a negative level gives 0, which ZastosujBiezacyStan takes as no
// reading.
std::int32_t TRaportDystrybutorow::AktualnePaliwo(std::int32_t sn)
{
    if (!Wyslij)
        return 0;
    QList<QByteArray> odp;
    if (Wyslij({QByteArrayLiteral("<ROZKAZ>PobierzAktPaliwoDystrybutora</ROZKAZ>"),
                "<SN>" + QByteArray::number(sn) + "</SN>"},
               odp)
        != 200)
        return 0;
    for (const QByteArray &l : odp) {
        QByteArray w;
        if (ObslXML::WartoscZnacznika(l, "PAL", w))
            return std::max(0, rdZaokraglij(Robocze::TekstNaLiczbeDef(w.trimmed(), 0)));
    }
    return 0;
}

} // namespace RaportDystrybutorow
