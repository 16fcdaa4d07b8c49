/*
 * Keeps the eco-driving templates and the six profile assignments in one table and moves values
 * between its records and the control state K. Typed template values go from K into the record
 * Edytowany points to, after a countdown or when another list entry is clicked; settings reach
 * their records in Zastosuj, which also saves the table. ParametryPojazdu works on the copies in
 * Profile, so an edited template affects it only after WczytajSzablonyProfili has run again, while
 * the settings getters read K directly. Edytowany points to a record the table owns and must be
 * cleared or moved whenever that record is removed.
 */
#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"

#include "core/Numbers.h"
#include "core/RoboczeKomunikaty.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// A number typed in an edit, "." or "," as the separator; none for an empty or unreadable text.
std::optional<double> ecoLiczbaEdycji(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (const auto v = velmo::parseDouble(bytes, '.'))
        return v;
    return velmo::parseDouble(bytes, ',');
}

// An edit's text as a whole number, rounded halves to even; `def` when it is none.
int ecoCalkowitaEdycji(const QString &text, int def)
{
    const auto v = ecoLiczbaEdycji(text);
    // The limit keeps the cast below within the range of int; a larger number is treated like
    // unreadable text and gives `def`.
    if (!v || std::abs(*v) > 2e9)
        return def;
    return int(std::nearbyint(*v));
}

QString ecoTekstPunktu(double v)
{
    // Three significant digits: 12.34 is shown as "12.3" and 50 as "50".
    return QString::number(v, 'g', 3);
}

QString ecoNazwa40(const QString &s)
{
    return s.left(velmo::kNazwaNaglowka);
}

// The kind of a profile slot's record.
std::int32_t ecoRodzajSlotu(int slot)
{
    // The kinds run in slot order, so adding the slot is enough. The literal kinds in
    // PrzypiszSzablonOsobowy and PrzypiszSzablonCiezarowy must give the same numbers.
    return TOBXML_EcodrivOpcje::kProfilOsobowyMiejski + slot;
}

const QString &ecoUwaga()
{
    static const QString s = QStringLiteral("Uwaga");
    return s;
}

} // namespace

// The default set is made only in memory and stays there until a save. The Profile copies and the
// settings are ready after construction, so parameters can be computed without showing the dialog;
// the template lists and combo texts stay empty until Pokazanie.
TOEV_EcoDriv3_OpcjeLogika::TOEV_EcoDriv3_OpcjeLogika(QObject *parent, const QString &folder)
    : QObject(parent)
    , m_tabela(std::make_unique<TOBXML_EcodrivOpcje>(nullptr, folder))
{
    Wypelnianie = false;
    m_tabela->Wczytaj();
    if (m_tabela->LiczbaRekordow() == 0)
        UtworzDomyslne();
    WczytajSzablonyProfili();
    PokazUstawienia();
    PoprawProgi();
    Edytowany = nullptr;
}

TOEV_EcoDriv3_OpcjeLogika::~TOEV_EcoDriv3_OpcjeLogika() = default;

// Returns the first record of the kind, or null. The table keeps ownership, and since it holds
// records by pointer, the result stays usable when others are added, until that record itself is
// removed.
TRekEcodrivOpcje *TOEV_EcoDriv3_OpcjeLogika::rekordRodzaju(std::int32_t rodzaj) const
{
    for (const auto &r : m_tabela->Rekordy)
        if (r->I_TP == rodzaj)
            return r.get();
    return nullptr;
}

// The settings have no record of their own: the minimum count is the I_MK of the passenger city
// profile, while the passenger road profile holds the three switches as I_MK bits and the
// overspeed weights as points P and K of triples 1 (cars) and 2 (trucks). When a record is absent
// its controls keep their values.
void TOEV_EcoDriv3_OpcjeLogika::PokazUstawienia()
{
    if (const TRekEcodrivOpcje *r = rekordRodzaju(TOBXML_EcodrivOpcje::kProfilOsobowyMiejski))
        K.MinimalnaLiczba = QString::number(r->I_MK);
    if (const TRekEcodrivOpcje *r = rekordRodzaju(TOBXML_EcodrivOpcje::kProfilOsobowyDrogowy)) {
        K.PlynnePrzejscia = r->I_MK & TOBXML_EcodrivOpcje::kBitPlynnePrzejscia;
        K.ZuzycieWgFaktur = r->I_MK & TOBXML_EcodrivOpcje::kBitZuzycieWgFaktur;
        K.BrakJakoBrakDanych = r->I_MK & TOBXML_EcodrivOpcje::kBitBrakJakoBrakDanych;
        auto whole = [](double v) {
            return QString::number(std::nearbyint(v), 'f', 0);
        };
        K.WagaOsobPrzedost = whole(r->Parametr(1).P);
        K.WagaOsobMaxV = whole(r->Parametr(1).K);
        K.WagaCiezPrzedost = whole(r->Parametr(2).P);
        K.WagaCiezMaxV = whole(r->Parametr(2).K);
    }
}

void TOEV_EcoDriv3_OpcjeLogika::ZapiszUstawienia()
{
    constexpr std::int32_t kBity = TOBXML_EcodrivOpcje::kBitPlynnePrzejscia
                                   | TOBXML_EcodrivOpcje::kBitZuzycieWgFaktur
                                   | TOBXML_EcodrivOpcje::kBitBrakJakoBrakDanych;
    // Text that holds no number is stored as 4 for the minimum count, 100 for a "Przedost" weight
    // and 0 for a "MaxV" weight; the text in K is left as typed.
    for (const auto &r : m_tabela->Rekordy) {
        if (r->I_TP == TOBXML_EcodrivOpcje::kProfilOsobowyMiejski) {
            r->I_MK = ecoCalkowitaEdycji(K.MinimalnaLiczba, 4);
        } else if (r->I_TP == TOBXML_EcodrivOpcje::kProfilOsobowyDrogowy) {
            std::int32_t bity = 0;
            if (K.PlynnePrzejscia)
                bity |= TOBXML_EcodrivOpcje::kBitPlynnePrzejscia;
            if (K.ZuzycieWgFaktur)
                bity |= TOBXML_EcodrivOpcje::kBitZuzycieWgFaktur;
            if (K.BrakJakoBrakDanych)
                bity |= TOBXML_EcodrivOpcje::kBitBrakJakoBrakDanych;
            // Only the three known bits are replaced; other bits in the record's I_MK survive the
            // save.
            r->I_MK = (r->I_MK & ~kBity) | bity;
            r->Parametr(1).P = ecoCalkowitaEdycji(K.WagaOsobPrzedost, 100);
            r->Parametr(1).K = ecoCalkowitaEdycji(K.WagaOsobMaxV, 0);
            r->Parametr(2).P = ecoCalkowitaEdycji(K.WagaCiezPrzedost, 100);
            r->Parametr(2).K = ecoCalkowitaEdycji(K.WagaCiezMaxV, 0);
        }
    }
}

// Works in two passes because a template may stand before the profile record that names it: first
// the assigned names are collected, then matching templates are copied. A slot with no matching
// template keeps a freshly initialised record and leaves WszystkieProfilePrzypisane false.
void TOEV_EcoDriv3_OpcjeLogika::WczytajSzablonyProfili()
{
    WszystkieProfilePrzypisane = false;
    std::array<bool, kLiczbaProfili> znaleziony{};
    for (int i = 0; i < kLiczbaProfili; ++i) {
        m_tabela->InicjujRekord(Profile[size_t(i)]);
        NazwyPrzypisane[size_t(i)].clear();
    }
    for (const auto &r : m_tabela->Rekordy) {
        const int slot = r->I_TP - TOBXML_EcodrivOpcje::kProfilOsobowyMiejski;
        // Profile records store the template's name behind a "_", so "_Domyślny" refers to the
        // template "Domyślny".
        if (slot >= 0 && slot < kLiczbaProfili)
            NazwyPrzypisane[size_t(slot)] = r->NAZWA.mid(1);
    }
    for (const auto &r : m_tabela->Rekordy) {
        if (r->I_TP != TOBXML_EcodrivOpcje::kSzablon)
            continue;
        for (int i = 0; i < kLiczbaProfili; ++i) {
            if (NazwyPrzypisane[size_t(i)] == r->NAZWA) {
                Profile[size_t(i)] = *r;
                znaleziony[size_t(i)] = true;
            }
        }
    }
    WszystkieProfilePrzypisane
            = std::all_of(znaleziony.begin(), znaleziony.end(), [](bool b) { return b; });
    PoprawProgi();
}

// Equal points for 0 and 10 leave a scale with no length, so 50 and 50 become 1 and 100. Only the
// copies in Profile change, not the table's records. A second run changes nothing.
void TOEV_EcoDriv3_OpcjeLogika::PoprawProgi()
{
    for (TRekEcodrivOpcje &p : Profile)
        for (TTrojkaEco &t : p.Parametry)
            if (t.P == t.K) {
                t.P = 1;
                t.K = 100;
            }
}

// Rebuilds both name lists in table order and drops the selection, so callers must select a
// template again. While Wypelnianie is set, WyborProfilu and ZmianaUstawienia return at once,
// which keeps filling from counting as a user's change.
void TOEV_EcoDriv3_OpcjeLogika::WypelnijListy()
{
    Wypelnianie = true;
    K.Szablony.clear();
    K.WybranySzablon = -1;
    K.SzablonyProfili.clear();
    for (QString &n : NazwyPrzypisane)
        n.clear();
    for (const auto &r : m_tabela->Rekordy) {
        if (r->I_TP == TOBXML_EcodrivOpcje::kSzablon) {
            K.Szablony.append(r->NAZWA);
            K.SzablonyProfili.append(r->NAZWA);
        } else {
            const int slot = r->I_TP - TOBXML_EcodrivOpcje::kProfilOsobowyMiejski;
            if (slot >= 0 && slot < kLiczbaProfili)
                NazwyPrzypisane[size_t(slot)] = r->NAZWA.mid(1);
        }
    }
    K.TekstyProfili = NazwyPrzypisane;
    Wypelnianie = false;
}

// Goes from the selected list entry through its name to the record. If either step fails, the
// edits and Edytowany stay as they were, so the two still belong together.
void TOEV_EcoDriv3_OpcjeLogika::PokazSzablon()
{
    if (K.WybranySzablon < 0 || K.WybranySzablon >= K.Szablony.size())
        return;
    const int i = m_tabela->IndeksNazwy(K.Szablony[K.WybranySzablon]);
    if (i < 0)
        return;
    TRekEcodrivOpcje *r = m_tabela->Rekord(i);
    for (int n = 0; n < TOBXML_EcodrivOpcje::kLiczbaParametrow; ++n) {
        const TTrojkaEco &t = r->Parametry[size_t(n)];
        K.Edycje[size_t(n)] = {ecoTekstPunktu(t.W), ecoTekstPunktu(t.P), ecoTekstPunktu(t.K)};
    }
    Edytowany = r;
}

// Returns true when at least one value changed. An edit without a readable number keeps the stored
// value, rounded to a whole one: 12.5 becomes 12.
bool TOEV_EcoDriv3_OpcjeLogika::PrzejmijSzablon(TRekEcodrivOpcje &szablon)
{
    const auto przed = szablon.Parametry;
    auto przejmij = [](const QString &text, double &pole) {
        const auto v = ecoLiczbaEdycji(text);
        pole = v ? *v : std::nearbyint(pole);
    };
    for (size_t n = 0; n < szablon.Parametry.size(); ++n) {
        TTrojkaEco &t = szablon.Parametry[n];
        przejmij(K.Edycje[n][Waga], t.W);
        przejmij(K.Edycje[n][Punkt0], t.P);
        przejmij(K.Edycje[n][Punkt10], t.K);
    }
    // The triples are compared byte by byte, so any change of a stored value counts, however
    // small.
    return std::memcmp(przed.data(), szablon.Parametry.data(), sizeof(przed)) != 0;
}

// `slot` and `rodzaj` must mean the same profile. Choosing the name already assigned does nothing
// and so does not enable "Zastosuj". The Profile copy still holds the former template until
// WczytajSzablonyProfili runs.
void TOEV_EcoDriv3_OpcjeLogika::przypisz(const QString &nazwa, int slot, std::int32_t rodzaj)
{
    if (NazwyPrzypisane[size_t(slot)] == nazwa)
        return;
    NazwyPrzypisane[size_t(slot)] = ecoNazwa40(nazwa);
    TRekEcodrivOpcje *r = rekordRodzaju(rodzaj);
    if (!r) {
        auto nowy = std::make_unique<TRekEcodrivOpcje>();
        m_tabela->InicjujRekord(*nowy);
        nowy->I_TP = rodzaj;
        nowy->XID = m_tabela->NowyIdLokalny();
        r = m_tabela->Dodaj(std::move(nowy));
    }
    r->NAZWA = ecoNazwa40(QStringLiteral("_") + nazwa);
    K.Zastosuj = true;
}

void TOEV_EcoDriv3_OpcjeLogika::PrzypiszSzablonOsobowy(const QString &nazwa, int profil)
{
    if (profil >= 1 && profil <= 3)
        przypisz(nazwa, profil - 1, 100 + profil);
}

void TOEV_EcoDriv3_OpcjeLogika::PrzypiszSzablonCiezarowy(const QString &nazwa, int profil)
{
    // Truck profiles follow the three passenger ones: profil 2 gives slot 4 and kind 105. Other
    // values of profil are ignored.
    if (profil >= 1 && profil <= 3)
        przypisz(nazwa, 3 + profil - 1, 103 + profil);
}

void TOEV_EcoDriv3_OpcjeLogika::UtworzDomyslne()
{
    const QString domyslny = QStringLiteral("Domyślny");
    auto szablon = std::make_unique<TRekEcodrivOpcje>();
    m_tabela->InicjujRekord(*szablon);
    szablon->NAZWA = domyslny;
    szablon->I_TP = TOBXML_EcodrivOpcje::kSzablon;
    szablon->I_MK = 0;
    szablon->Parametry = TOBXML_EcodrivOpcje::TrojkiDomyslne();
    szablon->XID = -1;
    m_tabela->Dodaj(std::move(szablon));
    for (int slot = 0; slot < kLiczbaProfili; ++slot) {
        auto r = std::make_unique<TRekEcodrivOpcje>();
        m_tabela->InicjujRekord(*r);
        r->NAZWA = QStringLiteral("_") + domyslny;
        r->I_TP = ecoRodzajSlotu(slot);
        // The template takes -1 and the slots take -2 to -7, so the seven default records have
        // distinct identifiers.
        r->XID = -2 - slot;
        r->I_MK = slot == 0 ? 4 : 0;
        // These are the overspeed weights described at PokazUstawienia, not scale points, so the
        // equal 50 and 50 for trucks is a valid pair.
        if (r->I_TP == TOBXML_EcodrivOpcje::kProfilOsobowyDrogowy) {
            r->Parametr(1).P = 100;
            r->Parametr(1).K = 0;
            r->Parametr(2).P = 50;
            r->Parametr(2).K = 50;
        }
        m_tabela->Dodaj(std::move(r));
    }
}

int TOEV_EcoDriv3_OpcjeLogika::ProfilDlaUdzialu(int udzialDrogowy)
{
    if (udzialDrogowy > 80)
        return 2;
    if (udzialDrogowy >= 20)
        return 3;
    return 1;
}

// City falls and road rises linearly, while the sixth power of the sine makes mixed a narrow peak
// around 50. A share of 25 gives about 75, 25 and 12.5; a share of 50 gives about 50, 50 and 100.
std::array<double, 3> TOEV_EcoDriv3_OpcjeLogika::WagiProfili(int udzialDrogowy)
{
    const double a = udzialDrogowy;
    const double s = std::sin(a * 3.14159 / 100);
    return {100 - a, a, 100 * std::pow(s, 6)};
}

std::array<TTrojkaEco, 10> TOEV_EcoDriv3_OpcjeLogika::ParametryPojazdu(int udzialDrogowy,
                                                                       bool ciezarowy) const
{
    const int baza = ciezarowy ? CiezarowyMiejski : OsobowyMiejski;
    // ProfilDlaUdzialu counts from 1 in slot order, so a truck with a share of 90 gets 2 and reads
    // slot 3 + 2 - 1 = 4, CiezarowyDrogowy.
    if (!K.PlynnePrzejscia)
        return Profile[size_t(baza + ProfilDlaUdzialu(udzialDrogowy) - 1)].Parametry;
    const std::array<double, 3> w = WagiProfili(udzialDrogowy);
    double n = w[0] + w[1] + w[2];
    if (n == 0)
        n = 1;
    const auto &miejski = Profile[size_t(baza)].Parametry;
    const auto &drogowy = Profile[size_t(baza + 1)].Parametry;
    const auto &mieszany = Profile[size_t(baza + 2)].Parametry;
    std::array<TTrojkaEco, 10> out{};
    auto mix = [&](double TTrojkaEco::*pole, size_t i) {
        // Dividing by the sum of the weights gives a weighted mean. At a share of 50, points 10,
        // 30 and 60 (city, road, mixed) give (500 + 1500 + 6000) / 200 = 40.
        return (miejski[i].*pole * w[0] + drogowy[i].*pole * w[1] + mieszany[i].*pole * w[2]) / n;
    };
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = {mix(&TTrojkaEco::W, i), mix(&TTrojkaEco::P, i), mix(&TTrojkaEco::K, i)};
        // two templates of opposite directions can blend into one point: no scale is left, so
        // the rule of the profile templates' equal points gives it one
        if (out[i].P == out[i].K) {
            out[i].P = 1;
            out[i].K = 100;
        }
    }
    return out;
}

int TOEV_EcoDriv3_OpcjeLogika::MinimalnaLiczba() const
{
    return ecoCalkowitaEdycji(K.MinimalnaLiczba, 4);
}

void TOEV_EcoDriv3_OpcjeLogika::Pokazanie()
{
    Odliczanie = 0;
    WypelnijListy();
    // Cleared before KlikListy, which may set it again: on a repeated showing, Edytowany and the
    // edits can still hold values typed earlier, and the click takes them over.
    K.Zastosuj = false;
    if (!K.Szablony.isEmpty())
        KlikListy(0);
    Q_EMIT kontrolkiZmienione();
}

// Each key press restarts the countdown, so values are taken over on the third tick after the last
// key, not in the middle of typing.
void TOEV_EcoDriv3_OpcjeLogika::Klawisz()
{
    Odliczanie = kOdliczanieKlawisza;
}

void TOEV_EcoDriv3_OpcjeLogika::OpuszczeniePunktu()
{
    Odliczanie = kOdliczanieWyjscia;
}

// Corrects only the text, so "150" becomes "100" and "-5" becomes "0"; the record gets the value
// when the countdown ends. Unreadable text counts as 0 here and is left as it is.
void TOEV_EcoDriv3_OpcjeLogika::OpuszczenieWagi(int parametr)
{
    if (parametr < 1 || parametr > TOBXML_EcodrivOpcje::kLiczbaParametrow)
        return;
    QString &text = K.Edycje[size_t(parametr - 1)][Waga];
    const int v = ecoCalkowitaEdycji(text, 0);
    if (v > 100)
        text = QStringLiteral("100");
    else if (v < 0)
        text = QStringLiteral("0");
    Odliczanie = kOdliczanieWyjscia;
    Q_EMIT kontrolkiZmienione();
}

void TOEV_EcoDriv3_OpcjeLogika::przejmijEdytowany()
{
    if (Edytowany && PrzejmijSzablon(*Edytowany))
        K.Zastosuj = true;
}

// The take-over runs only on the step from 1 to 0, so once per countdown. At 0 the ticks do
// nothing until an edit starts a new one.
void TOEV_EcoDriv3_OpcjeLogika::Takt()
{
    if (Odliczanie <= 0)
        return;
    --Odliczanie;
    if (Odliczanie == 0 && Edytowany) {
        przejmijEdytowany();
        Q_EMIT kontrolkiZmienione();
    }
}

void TOEV_EcoDriv3_OpcjeLogika::KlikListy(int indeks)
{
    // Must come before PokazSzablon, which overwrites the edits: values still waiting for the
    // countdown would otherwise be lost.
    przejmijEdytowany();
    K.WybranySzablon = indeks;
    PokazSzablon();
    Q_EMIT kontrolkiZmienione();
}

void TOEV_EcoDriv3_OpcjeLogika::WyborProfilu(int profil, const QString &nazwa)
{
    if (Wypelnianie || profil < 0 || profil >= kLiczbaProfili)
        return;
    K.TekstyProfili[size_t(profil)] = nazwa;
    if (profil < 3)
        PrzypiszSzablonOsobowy(nazwa, profil + 1);
    else
        PrzypiszSzablonCiezarowy(nazwa, profil - 2);
    Q_EMIT kontrolkiZmienione();
}

void TOEV_EcoDriv3_OpcjeLogika::ZmianaUstawienia()
{
    if (Wypelnianie)
        return;
    // The new value is already in K, where the getters see it at once; it reaches the table's
    // record only through ZapiszUstawienia.
    K.Zastosuj = true;
    Q_EMIT kontrolkiZmienione();
}

// Settings go into the records before the table is saved. The Profile copies are renewed whether
// or not the save succeeded, so calculations use the applied values either way.
void TOEV_EcoDriv3_OpcjeLogika::Zastosuj()
{
    ZapiszUstawienia();
    // a failed save (logged and signalled by the table) keeps "Zastosuj" enabled for another try
    const bool saved = m_tabela->Zapisz();
    WczytajSzablonyProfili();
    PoprawProgi();
    K.Zastosuj = !saved;
    Q_EMIT kontrolkiZmienione();
}

bool TOEV_EcoDriv3_OpcjeLogika::Zamknij()
{
    // The messages must stay in the order of the Profil enumeration, because the index also picks
    // the combo text to check.
    static const std::array<QString, kLiczbaProfili> komunikaty = {
            QStringLiteral("Pole szablonu miejskiego nie może być puste!"),
            QStringLiteral("Pole szablonu drogowego nie może być puste!"),
            QStringLiteral("Pole szablonu mieszanego nie może być puste!"),
            QStringLiteral("Pole szablonu miejskiego ciężarowego nie może być puste!"),
            QStringLiteral("Pole szablonu drogowego ciężarowego nie może być puste!"),
            QStringLiteral("Pole szablonu mieszanego ciężarowego nie może być puste!"),
    };
    for (size_t i = 0; i < komunikaty.size(); ++i) {
        if (K.TekstyProfili[i].isEmpty()) {
            Robocze::Komunikat(komunikaty[i], ecoUwaga());
            return false;
        }
    }
    return true;
}

bool TOEV_EcoDriv3_OpcjeLogika::Dodaj(const QString &wpisana)
{
    const QString nazwa = wpisana.left(kMaxNazwaSzablonu);
    if (m_tabela->IndeksNazwy(nazwa) >= 0) {
        Robocze::Komunikat(QStringLiteral("Jest już taki szablon"), ecoUwaga());
        return false;
    }
    auto r = std::make_unique<TRekEcodrivOpcje>();
    m_tabela->InicjujRekord(*r);
    r->I_TP = TOBXML_EcodrivOpcje::kSzablon;
    r->NAZWA = nazwa;
    r->XID = m_tabela->NowyIdLokalny();
    TRekEcodrivOpcje *nowy = m_tabela->Dodaj(std::move(r));
    // The new template starts with the values now in the thirty edits, so this must run before
    // PokazSzablon reloads them from the record.
    PrzejmijSzablon(*nowy);
    K.Szablony.append(nazwa);
    K.SzablonyProfili.append(nazwa);
    K.WybranySzablon = int(K.Szablony.size()) - 1;
    PokazSzablon();
    K.Zastosuj = true;
    Q_EMIT kontrolkiZmienione();
    return true;
}

void TOEV_EcoDriv3_OpcjeLogika::Usun()
{
    if (K.WybranySzablon < 0 || K.WybranySzablon >= K.Szablony.size())
        return;
    // A copy of the name is needed, since the list entry is removed further down while the name is
    // still compared.
    const QString nazwa = K.Szablony[K.WybranySzablon];
    for (int i = 0; i < m_tabela->LiczbaRekordow(); ++i) {
        // The kind is checked along with the name so that a profile record cannot be deleted here.
        // The loop ends after the removal, as the indexes have then changed.
        if (m_tabela->Rekord(i)->I_TP == TOBXML_EcodrivOpcje::kSzablon
            && m_tabela->Rekord(i)->NAZWA == nazwa) {
            m_tabela->Usun(i);
            break;
        }
    }
    // The record may be gone, and a later Takt or KlikListy would write through the old pointer.
    Edytowany = nullptr;

    Wypelnianie = true;
    K.SzablonyProfili.removeAll(nazwa);
    for (int slot = 0; slot < kLiczbaProfili; ++slot) {
        if (NazwyPrzypisane[size_t(slot)] != nazwa)
            continue;
        // Each profile that used the template is left unassigned, its record's name reduced to
        // "_". Zamknij then refuses to close until another template is chosen.
        K.TekstyProfili[size_t(slot)].clear();
        przypisz(QString(), slot, ecoRodzajSlotu(slot));
    }
    Wypelnianie = false;

    K.Szablony.removeAt(K.WybranySzablon);
    K.WybranySzablon = -1;
    if (!K.Szablony.isEmpty()) {
        K.WybranySzablon = 0;
        PokazSzablon();
    }
    K.Zastosuj = true;
    Q_EMIT kontrolkiZmienione();
}

// Pending changes are applied first so that the export includes them. The server's records are
// deleted before the new ones are sent; if the deletion does not return 200, nothing is sent.
int TOEV_EcoDriv3_OpcjeLogika::EksportujNaSerwer()
{
    if (K.Zastosuj)
        Zastosuj();
    int status = m_tabela->UsunNaSerwerzeWgSN(QString::number(TOBXML_EcodrivOpcje::kSN));
    if (status != 200) {
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd usuwania: ") + QString::number(status),
                           ecoUwaga());
        return status;
    }
    status = m_tabela->Eksportuj(nullptr, true);
    if (status == 200)
        Robocze::Komunikat(QStringLiteral("Wykonano"), QStringLiteral("Wykonano"));
    else
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status), ecoUwaga());
    return status;
}

int TOEV_EcoDriv3_OpcjeLogika::ImportujZSerwera()
{
    if (K.Zastosuj)
        Zastosuj();
    std::vector<std::unique_ptr<TRekEcodrivOpcje>> kopie;
    // The records are moved aside, not copied, so the download fills an empty table and a failure
    // can put the same records back. After a success they are destroyed with `kopie` on return.
    kopie.swap(m_tabela->Rekordy);
    m_tabela->Indeks.posortowany = false;
    // The edited record now belongs to `kopie`, so the pointer would dangle once that is
    // destroyed.
    Edytowany = nullptr;
    const int status = m_tabela->PobierzZmianyZSerwera(QString(), 0, 0);
    if (status != 200) {
        // what came is dropped and the templates of before are back, in their order
        m_tabela->UsunWszystkie();
        m_tabela->Rekordy = std::move(kopie);
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status), ecoUwaga());
    }
    // Runs after a failure too, because the lists, the assigned names and the Profile copies must
    // match whichever records the table now holds.
    WypelnijListy();
    WczytajSzablonyProfili();
    K.Zastosuj = false;
    if (!K.Szablony.isEmpty()) {
        K.WybranySzablon = 0;
        PokazSzablon();
    }
    Q_EMIT kontrolkiZmienione();
    return status;
}
