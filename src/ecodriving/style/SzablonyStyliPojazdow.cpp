/*
 * Keeps the grid of vehicles with their city template, road template and boundary speed, and edits
 * the template table behind it. Pokaz loads the table if needed and builds the rows; the rows are
 * only copies of what the table holds, so an edit changes the table first and then rereads the
 * rows it touched. User input arrives through callbacks such as wprowadzTekst, and the editing
 * methods return false when the callback they need is unset or the user cancels. Changes stay in
 * memory, marked by m_zmieniona, until Zapisz or a server exchange.
 */
#include "ecodriving/style/SzablonyStyliPojazdow.h"

#include "core/Cp1250.h"
#include "core/PolishOrder.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "server/ZrodloPojazdow.h"

#include <algorithm>

namespace {

QString szpUwaga()
{
    return QStringLiteral("Uwaga");
}

// The records of one kind that an export sends: all of them for the whole table, otherwise those
// the server has not got yet or that changed here since.
std::vector<TRekSzablonSJ *> szpDoWyslania(const TOBXML_SzablonySJ &t, std::int32_t rodzaj,
                                          bool wszystkie)
{
    // The pointers are borrowed from t.Rekordy and are good only while those records live. Without
    // wszystkie, a record with XID -3 goes whatever its stamps, one with XDATA 100 and XMODDATA
    // 120 goes as changed, and one with a positive XID and 100 in both stays out.
    std::vector<TRekSzablonSJ *> out;
    for (const auto &r : t.Rekordy)
        if (r->I_TP == rodzaj && (wszystkie || r->XID < 0 || r->XMODDATA > r->XDATA))
            out.push_back(r.get());
    return out;
}

} // namespace

TOStyleJazdySzablonyPojazdyLogika::TOStyleJazdySzablonyPojazdyLogika(TOBXML_SzablonySJ *tabela,
                                                                     const QString &folder)
    : m_tabela(tabela)
    , m_folder(folder)
{
    // Without a table from the opener the object owns one, left unread until Pokaz. With the
    // opener's table m_wczytana is set at once, because a reload in Pokaz would replace what the
    // opener has in memory.
    if (!m_tabela) {
        m_wlasna = std::make_unique<TOBXML_SzablonySJ>(nullptr, folder);
        m_tabela = m_wlasna.get();
    } else {
        m_wczytana = true; // the opener's table is used as it is
    }
}

TOStyleJazdySzablonyPojazdyLogika::~TOStyleJazdySzablonyPojazdyLogika() = default;

void TOStyleJazdySzablonyPojazdyLogika::Pokaz()
{
    // Reads the disk once per object: a repeated Pokaz rebuilds the rows from the table in memory,
    // so unsaved edits survive it.
    if (!m_wczytana) {
        m_tabela->Wczytaj();
        m_tabela->Sortuj();
        m_wczytana = true;
    }
    std::vector<std::pair<std::int32_t, QString>> lista;
    if (pojazdy) {
        lista = pojazdy();
    } else {
        for (const velmo::TDanePojazdu &p : velmo::zrodloPojazdow()->Pojazdy())
            lista.emplace_back(p.Id, p.Nazwa);
    }
    BudujWiersze(lista);
}

void TOStyleJazdySzablonyPojazdyLogika::BudujWiersze(
        const std::vector<std::pair<std::int32_t, QString>> &pojazdy)
{
    m_wiersze.clear();
    m_wiersze.reserve(pojazdy.size());
    for (const auto &[id, nazwa] : pojazdy) {
        TWierszStyluPojazdu w;
        w.IdPojazdu = id;
        w.Nazwa = nazwa.left(kDlugoscNazwyPojazdu);
        m_wiersze.push_back(std::move(w));
    }
    // Must come before Sortuj, which may order by template names or speed, and these are still
    // empty in the rows just made.
    OdswiezWiersze();
    Sortuj();
}

QString TOStyleJazdySzablonyPojazdyLogika::nazwaSzablonu(std::int32_t id) const
{
    // An id of 0 means no template. An id the table doesn't know gives an empty name too, so an
    // empty name doesn't prove that the row's id is 0.
    if (id == 0)
        return QString();
    const TRekSzablonSJ *r = m_tabela->SzablonWgXID(id);
    return r ? r->NAZWA.left(kDlugoscNazwySzablonu) : QString();
}

void TOStyleJazdySzablonyPojazdyLogika::odswiezWiersz(TWierszStyluPojazdu &w) const
{
    // One call yields all three values: the city id is returned, while the road id and the speed
    // are written through the arguments. The names are looked up afterwards because they depend on
    // those ids.
    w.Miejski = m_tabela->SzablonyPojazdu(w.IdPojazdu, w.Drogowy, w.Predkosc);
    w.NazwaMiejskiego = nazwaSzablonu(w.Miejski);
    w.NazwaDrogowego = nazwaSzablonu(w.Drogowy);
}

void TOStyleJazdySzablonyPojazdyLogika::OdswiezWiersze()
{
    for (TWierszStyluPojazdu &w : m_wiersze)
        odswiezWiersz(w);
}

int TOStyleJazdySzablonyPojazdyLogika::WierszPojazdu(std::int32_t idPojazdu) const
{
    // The index found holds only until the next sort or rebuild of the rows.
    for (std::size_t i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].IdPojazdu == idPojazdu)
            return int(i);
    return -1;
}

TWierszStyluPojazdu *TOStyleJazdySzablonyPojazdyLogika::wiersz(int w)
{
    // A row with vehicle id 0 is refused like an index out of range, so it can be displayed but
    // not edited. The pointer returned leads into m_wiersze and must not be kept across a sort or
    // a rebuild.
    if (w < 0 || w >= int(m_wiersze.size()) || m_wiersze[std::size_t(w)].IdPojazdu == 0)
        return nullptr;
    return &m_wiersze[std::size_t(w)];
}

void TOStyleJazdySzablonyPojazdyLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= kLiczbaKolumn)
        return;
    // Only a repeated click on the same column turns the direction; moving to another column keeps
    // the current one.
    if (kolumna == m_kolumna)
        m_rosnaco = !m_rosnaco;
    m_kolumna = kolumna;
    Sortuj();
}

void TOStyleJazdySzablonyPojazdyLogika::Sortuj()
{
    // each column by its own value
    auto porownaj = [this](const TWierszStyluPojazdu &a, const TWierszStyluPojazdu &b) {
        switch (m_kolumna) {
        case KolMiejski:
            return velmo::comparePolish(a.NazwaMiejskiego, b.NazwaMiejskiego);
        case KolDrogowy:
            return velmo::comparePolish(a.NazwaDrogowego, b.NazwaDrogowego);
        case KolPredkosc:
            return a.Predkosc < b.Predkosc ? -1 : a.Predkosc > b.Predkosc ? 1 : 0;
        default:
            return velmo::comparePolish(a.Nazwa, b.Nazwa);
        }
    };
    std::stable_sort(m_wiersze.begin(), m_wiersze.end(),
                     [&](const TWierszStyluPojazdu &a, const TWierszStyluPojazdu &b) {
                         const int c = porownaj(a, b);
                         // Descending order tests c > 0 instead of negating the ascending test:
                         // equal rows must compare false both ways for std::stable_sort, and they
                         // keep their relative order. Speeds 50, 90, 50 of vehicles A, B, C sort
                         // descending to B, A, C.
                         return m_rosnaco ? c < 0 : c > 0;
                     });
}

QString TOStyleJazdySzablonyPojazdyLogika::Tekst(int w, int kolumna) const
{
    if (w < 0 || w >= int(m_wiersze.size()))
        return QString();
    const TWierszStyluPojazdu &r = m_wiersze[std::size_t(w)];
    switch (kolumna) {
    case KolPojazd:
        return r.Nazwa;
    case KolMiejski:
        return r.NazwaMiejskiego;
    case KolDrogowy:
        return r.NazwaDrogowego;
    case KolPredkosc:
        // A speed of 0 counts as not set and shows as an empty cell; 70 shows as "70 km/h".
        return r.Predkosc > 0 ? QString::number(r.Predkosc) + QStringLiteral(" km/h") : QString();
    default:
        return QString();
    }
}

bool TOStyleJazdySzablonyPojazdyLogika::NowySzablon(int w, bool miejski)
{
    TWierszStyluPojazdu *r = wiersz(w);
    if (!r)
        return false;
    // Remembered now, since odswiezWiersz overwrites the row's ids at the end while the old id is
    // still needed for copying the parameters and for the removal.
    const std::int32_t stary = miejski ? r->Miejski : r->Drogowy;
    if (stary != 0
        && !Robocze::Potwierdz(QStringLiteral("Ten pojazd ma już szablon.\rUtworzenie nowego "
                                              "szablonu usunie poprzedni przypisany do tego "
                                              "pojazdu\rKontynuować?")))
        return false;
    // The name comes first: a cancelled name leaves the vehicle with the template it had.
    if (!wprowadzTekst)
        return false;
    const std::optional<QString> nazwa = wprowadzTekst(QStringLiteral("Podaj nazwę"), QString(),
                                                       kDlugoscNazwySzablonu);
    if (!nazwa)
        return false;

    auto nowy = std::make_unique<TRekSzablonSJ>();
    m_tabela->NowyRekord(*nowy);
    nowy->I_TP = TOBXML_SzablonySJ::kSzablon;
    nowy->NAZWA = nazwa->left(kDlugoscNazwySzablonu);
    if (const TRekSzablonSJ *s = m_tabela->SzablonWgXID(stary))
        nowy->Parametry = s->Parametry; // the new template starts where the old one was
    // Read before the move below, which leaves nowy empty.
    const std::int32_t id = nowy->XID;
    m_tabela->Dodaj(std::move(nowy));
    // The new template takes the old one's place in the vehicle's slot, which keeps its other
    // template and its boundary speed; the old template goes when nobody uses it any more.
    m_tabela->PrzypiszSzablon(r->IdPojazdu, id, miejski);
    // Tested only after the reassignment: until then this vehicle itself still uses the old
    // template. A template shared with another vehicle stays.
    if (stary != 0 && m_tabela->SzablonNieuzywany(stary))
        m_tabela->UsunSzablon(stary);
    m_tabela->Sortuj();
    // The rows are not sorted again here, so the edited row keeps its index even when its new name
    // belongs elsewhere in the order.
    odswiezWiersz(*r);
    m_zmieniona = true;
    return true;
}

bool TOStyleJazdySzablonyPojazdyLogika::UsunSzablon(int w, bool miejski)
{
    TWierszStyluPojazdu *r = wiersz(w);
    if (!r)
        return false;
    const std::int32_t id = miejski ? r->Miejski : r->Drogowy;
    if (id == 0 || !Robocze::Potwierdz(QStringLiteral("Proszę potwierdzić")))
        return false;
    // The assignment goes first, otherwise the template would still count as used by this vehicle
    // and would never be removed below.
    m_tabela->UsunPrzypisanie(r->IdPojazdu, miejski);
    if (m_tabela->SzablonNieuzywany(id))
        m_tabela->UsunSzablon(id);
    odswiezWiersz(*r);
    m_zmieniona = true;
    return true;
}

bool TOStyleJazdySzablonyPojazdyLogika::EdytujSzablon(int w, bool miejski)
{
    TWierszStyluPojazdu *r = wiersz(w);
    if (!r || !edytujParametry)
        return false;
    TRekSzablonSJ *s = m_tabela->SzablonWgXID(miejski ? r->Miejski : r->Drogowy);
    if (!s || s->I_TP != TOBXML_SzablonySJ::kSzablon)
        return false;
    // The callback works on a copy, so a cancelled edit leaves the record and its stamp untouched.
    // The record itself is shared: an accepted change applies to every vehicle assigned to this
    // template.
    TParametrySJ kopia = s->Parametry;
    if (!edytujParametry(kopia))
        return false;
    s->Parametry = kopia;
    // The change stamp is what a partial export compares with XDATA to decide whether the record
    // has to be sent.
    s->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*s);
    m_zmieniona = true;
    return true;
}

bool TOStyleJazdySzablonyPojazdyLogika::EdytujPredkosc(int w)
{
    TWierszStyluPojazdu *r = wiersz(w);
    if (!r || !wprowadzTekst)
        return false;
    const std::optional<QString> tekst =
            wprowadzTekst(QStringLiteral("Podaj wartość"), QString::number(r->Predkosc), 0);
    if (!tekst)
        return false;
    bool ok = false;
    const int v = tekst->trimmed().toInt(&ok);
    // Empty or non-numeric text becomes 0, which clears the speed; only a cancelled prompt leaves
    // the old value.
    r->Predkosc = ok ? v : 0; // shown even when the vehicle has no slot to keep it
    m_tabela->UstawPredkoscGraniczna(r->IdPojazdu, r->Predkosc);
    m_zmieniona = true;
    return true;
}

bool TOStyleJazdySzablonyPojazdyLogika::PrzypiszInnym(int w)
{
    TWierszStyluPojazdu *r = wiersz(w);
    if (!r || !wybierzPojazdy)
        return false;
    const auto wybrane = wybierzPojazdy(r->IdPojazdu);
    if (!wybrane || wybrane->empty())
        return false;
    const TWierszStyluPojazdu zrodlo = *r;
    for (const std::int32_t p : *wybrane) {
        if (p == 0 || p == zrodlo.IdPojazdu)
            continue;
        // A missing template is copied as well, by removing the target's own. With a source of
        // city 7, road 0 and speed 70, a target holding 4, 9 and 50 ends with 7, 0 and 70.
        if (zrodlo.Miejski != 0)
            m_tabela->PrzypiszSzablon(p, zrodlo.Miejski, true);
        else
            m_tabela->UsunPrzypisanie(p, true);
        if (zrodlo.Drogowy != 0)
            m_tabela->PrzypiszSzablon(p, zrodlo.Drogowy, false);
        else
            m_tabela->UsunPrzypisanie(p, false);
        // Set after the assignments, because a vehicle without a slot has nowhere to keep the
        // speed.
        m_tabela->UstawPredkoscGraniczna(p, zrodlo.Predkosc);
    }
    // Run once after the loop, when the final assignments are known; it clears out templates that
    // the targets gave up and nobody else uses.
    m_tabela->UsunNieuzywaneSzablony();
    m_tabela->Sortuj();
    OdswiezWiersze();
    m_zmieniona = true;
    return true;
}

// Returns 200, or the status of the last step that failed; a kind with nothing to send is skipped
// and counts as success.
int TOStyleJazdySzablonyPojazdyLogika::Eksportuj(bool calosc)
{
    int wynik = 200;
    if (calosc) {
        // The server's copy is deleted before anything local changes, so a failure here returns
        // with the table as it was.
        const int st = m_tabela->UsunNaSerwerze(nullptr);
        if (st != 200) {
            Robocze::Komunikat(QStringLiteral("Wystąpił błąd A: ") + QString::number(st), szpUwaga());
            return st;
        }
        m_tabela->UstawJakoLokalne();
        m_zmieniona = true;
    }
    // the templates first, so that the assignment records go out with the templates' new ids
    const struct
    {
        std::int32_t rodzaj;
        const char *litera;
    } kroki[] = {{TOBXML_SzablonySJ::kSzablon, "B"}, {TOBXML_SzablonySJ::kPrzypisania, "C"}};
    for (const auto &k : kroki) {
        const std::vector<TRekSzablonSJ *> lista = szpDoWyslania(*m_tabela, k.rodzaj, calosc);
        if (lista.empty())
            continue;
        const int st = m_tabela->WyslijNaSerwer(&lista);
        if (st == 200) {
            // the records took the server's ids and stamps, and the export saved the table
            m_zmieniona = true;
            // zapisano passes a change on to m_zapisanoZmiany only while m_zmieniona is set, which
            // is why the flag is raised just before this call.
            zapisano(true);
        } else {
            Robocze::Komunikat(QStringLiteral("Wystąpił błąd ") + QLatin1String(k.litera)
                                       + QStringLiteral(": ") + QString::number(st),
                               szpUwaga());
            wynik = st;
        }
    }
    OdswiezWiersze();
    return wynik;
}

int TOStyleJazdySzablonyPojazdyLogika::Importuj()
{
    // The table is emptied for the server's copy; the records of before are kept aside and put
    // back when the import fails, so that a failed import followed by a save loses nothing.
    std::vector<std::unique_ptr<TRekSzablonSJ>> kopie;
    kopie.swap(m_tabela->Rekordy);
    // The index was sorted for the records just moved out, so it must not pass as sorted for the
    // new contents.
    m_tabela->Indeks.posortowany = false;
    const int st = m_tabela->PobierzZmianyZSerwera(QString(), 0, 0);
    if (st != 200) {
        // Drops whatever a broken transfer may have added before the old records return.
        // m_zmieniona is left alone, so earlier unsaved edits still count as unsaved.
        m_tabela->UsunWszystkie();
        m_tabela->Rekordy = std::move(kopie);
        m_tabela->Sortuj();
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(st), szpUwaga());
    } else {
        m_tabela->Sortuj();
        m_zmieniona = true;
        // the import saves what it took whenever it changed something
        m_zapisanoZmiany = true;
    }
    OdswiezWiersze();
    return st;
}

void TOStyleJazdySzablonyPojazdyLogika::UstawJakoLokalne()
{
    m_tabela->UstawJakoLokalne();
    // The rows hold copies of template ids, so they are reread after the table's records were
    // changed.
    OdswiezWiersze();
    m_zmieniona = true;
}

// Closes a save: m_zmieniona says that memory differs from the file, m_zapisanoZmiany that some
// change has reached it. A failed save alters neither, and a save without changes doesn't raise
// the second.
void TOStyleJazdySzablonyPojazdyLogika::zapisano(bool ok)
{
    if (!ok)
        return;
    if (m_zmieniona)
        m_zapisanoZmiany = true;
    m_zmieniona = false;
}

bool TOStyleJazdySzablonyPojazdyLogika::Zapisz()
{
    const bool ok = m_tabela->Zapisz();
    if (!ok)
        Robocze::Komunikat(QStringLiteral("Nie zapisano pliku ") + m_tabela->PlikXML, szpUwaga());
    zapisano(ok);
    return ok;
}

bool TOStyleJazdySzablonyPojazdyLogika::DwuklikWiersza(int w, int kolumna)
{
    const TWierszStyluPojazdu *r = wiersz(w);
    if (!r)
        return false;
    switch (kolumna) {
    case KolMiejski:
        // The row's id decides: an assigned template is opened for editing, an empty cell starts a
        // new one.
        return r->Miejski != 0 ? EdytujSzablon(w, true) : NowySzablon(w, true);
    case KolDrogowy:
        return r->Drogowy != 0 ? EdytujSzablon(w, false) : NowySzablon(w, false);
    case KolPredkosc:
        return EdytujPredkosc(w);
    default:
        return false;
    }
}

QString TOStyleJazdySzablonyPojazdyLogika::ProgEkonomiiNaTekst(std::int32_t setne)
{
    QByteArray t = Robocze::SetneNaTekst(setne); // "12.05", "5.00"
    // Trailing zeros go first and the point last, so zeros of the whole part survive: 1250 gives
    // "12.5", and 1000 goes from "10.00" through "10." to "10".
    while (t.contains('.') && t.endsWith('0'))
        t.chop(1);
    if (t.endsWith('.'))
        t.chop(1);
    return velmo::fromCp1250(t);
}

std::int32_t TOStyleJazdySzablonyPojazdyLogika::TekstNaProgEkonomii(const QString &litry)
{
    // The reverse of ProgEkonomiiNaTekst, from litres to hundredths: "12.5" gives 1250.
    return Robocze::TekstNaSetne(velmo::toCp1250(litry.trimmed()));
}
