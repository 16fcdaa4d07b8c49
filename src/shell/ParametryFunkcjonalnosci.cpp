/*
 * Decides whether a numbered feature of the program is on and keeps the choices behind that
 * decision. One fixed table fills the four lists when a FeatureSwitches is built; the config file,
 * the dialog, a template or a sub-account's set of bits then change only the shown and allowed
 * flags of those records. The gate joins these flags with the login's rights, which it reads
 * afresh at each call. Saving goes back through the gate, so the file holds its answers and not
 * the raw choices. Code without access to the dialog asks the free function CzyFunkcjaAktywna,
 * which uses the registered switches.
 */
#include "shell/ParametryFunkcjonalnosci.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "shell/SzablonyOpcji.h"

#include <QFile>
#include <QSaveFile>

namespace velmo {

namespace {

// The group is used directly as the index into Listy, so it must stay within 0..3. Captions may
// repeat between groups ("Pojazdy" is both 1 and 51) but not within one, because OdczytajListe
// finds a record by its caption.
struct Cecha
{
    int grupa;
    int numer;
    const char *podpis; // UTF-8
    const char *klucz;
};

// The features by group in the dialog's order, which is also the order of ParamsFunc.cfg.
constexpr Cecha kCechy[] = {
        {0, 1, "Pojazdy", "PojazdyPd"},
        {0, 2, "Śledzenie", "SledzeniePd"},
        {0, 3, "Zarządzanie", "ZarzadzaniePd"},
        {0, 4, "Podgląd aktualnych alarmów stref", "StrefyPd"},
        {0, 5, "Podgląd zleceń dobowych", "Zlec24Pd"},
        {0, 6, "Podgląd stanów pojazdów", "StanyPojazdow"},
        {1, 11, "Wykresy", "SzczegolyRp"},
        {1, 12, "Trasy pojazdów", "TrasyRp"},
        {1, 13, "Eksploatacja", "EksploatacjaRp"},
        {1, 14, "Przejazdy", "PrzejazdyRp"},
        {1, 15, "Czas pracy", "CzasPracyRp"},
        {1, 16, "Statystyki", "StatystykiRp"},
        {1, 17, "Styl jazdy", "StylJazdyRp"},
        {1, 18, "Alarmy stref", "StrefyRp"},
        {1, 19, "Plany tras", "PlanyTrasRp"},
        {1, 20, "Wizyty", "OdwiedzinyObszarowRp"},
        {1, 21, "Przedziały", "Przedzialy"},
        {1, 22, "Wysłane SMSy", "WyslaneSMSy"},
        {1, 23, "Zlecenia dobowe", "RpZlec24"},
        {1, 24, "Koszty", "RpKoszty"},
        {1, 25, "Stacja paliw", "RpDystrybutor"},
        {1, 26, "Karty drogowe", "RpKDrog"},
        {1, 33, "Jazdy prywatne", "RpJazdyPryw"},
        {1, 32, "RFID", "RpRFID"},
        {1, 31, "Komunikacja", "RpKomunikacja"},
        {1, 27, "Raport DDD", "RpDDD"},
        {1, 28, "Diety", "RpDiety"},
        {1, 29, "Tabele przestawne", "RpTabelePrzestawne"},
        {1, 30, "Ecodriving", "RpEcodriving"},
        {1, 34, "Eksploatacja maszyn rolniczych", "RpRolnictwo"},
        {1, 35, "Pola i maszyny", "RpRolnictwoZest"},
        {1, 36, "Zlecenia", "RpNWZlecenia"},
        {2, 51, "Pojazdy", "PojazdyEd"},
        {2, 52, "Kierowcy", "KierowcyEd"},
        {2, 53, "Obszary", "ObszaryEd"},
        {2, 67, "Rolnictwo - Obszary", "ObszaryRolEd"},
        {2, 54, "Okresy", "OkresyEd"},
        {2, 55, "Trasy", "TrasyEd"},
        {2, 56, "Adresy serwerow", "AdresySerwerowEd"},
        {2, 57, "Ikony", "IkonyEd"},
        {2, 58, "Faktury tankowań", "FakTankEd"},
        {2, 59, "Strefy pobytu", "StrefyEd"},
        {2, 60, "Plany tras", "PlanyTrasEd"},
        {2, 61, "Terminarz pojazdu", "TerminarzEd"},
        {2, 62, "Menu kierowcy (RQ1)", "RQ1Ed"},
        {2, 63, "Dni specjalne", "DniSpecEd"},
        {2, 64, "Korytarze", "KorytarzeEd"},
        {2, 65, "Ręczne karty drogowe (www)", "KartyDrogowe"},
        {2, 66, "Zlecenia dobowe", "ZleceniaDoboweEd"},
        {2, 68, "Zlecenia", "ZleceniaNWEd"},
        {2, 69, "Mobile - Lista aktywnosci", "MobileListaAktywnosci"},
        {3, 81, "Opcje zaawansowane", "ZaawOpcje"},
        {3, 82, "Adresy serwerów", "ZaawAdrSerw"},
        {3, 83, "Edycja sublicencji", "ZaawEdSubl"},
        {3, 84, "Komunikacja SMS z kierowcą", "ZaawKomSMS"},
        {3, 85, "Komunikacja RQ1 z kierowcą", "ZaawKomRQ1"},
        {3, 86, "Raporty okresowe", "ZaawRapOkr"},
        {3, 87, "Administracja serwerowa", "ZaawAdminSrv"},
        {3, 88, "Optymalizacja tras", "ZaawOptymalizacjaTras"},
        {3, 89, "Pobieranie DDD", "ZaawPobDDD"},
        {3, 90, "Mapy PTV", "ZaawMapyPTV"},
};
// The groups hold 6, 26, 19 and 10 rows, one for each number FunkcjaZnana accepts. A new feature
// needs a row here, this count raised and its number inside the ranges there, or the gate keeps it
// off.
static_assert(std::size(kCechy) == 61);

FeatureSwitches::Zestaw globalRights()
{
    // Without the global state each word is -1, that is all 32 bits set, so the rights limit
    // nothing.
    if (!oglowny)
        return {-1, -1, -1, -1};
    return {oglowny->BFU1.load(), oglowny->BFU2.load(), oglowny->BFU3.load(), oglowny->BFU4.load()};
}

FeatureSwitches *g_programFeatures = nullptr;

} // namespace

void setProgramFeatures(FeatureSwitches *features)
{
    g_programFeatures = features;
}

FeatureSwitches *programFeatures()
{
    return g_programFeatures;
}

bool CzyFunkcjaAktywna(int n)
{
    if (g_programFeatures)
        return g_programFeatures->CzyFunkcjaAktywna(n);
    // Built once, at the first call that finds no registered switches. Its flags stay true, but
    // the rights are fetched at each call, so a login that comes later still counts.
    static const FeatureSwitches fresh;
    return fresh.CzyFunkcjaAktywna(n);
}

FeatureSwitches::FeatureSwitches()
    : zestawLogowania(&globalRights)
    , katalogBaz([] { return oglowny ? oglowny->KatalogBaz : QString(); })
    , poLogowaniu([] { return glowny::PoLogowaniu.load(); })
{
    // Keeps the table's order within each list; Zapisz writes the lines in that order.
    for (const Cecha &c : kCechy) {
        Listy[static_cast<size_t>(c.grupa)].push_back(TRekUprawnienie{
                QString::fromUtf8(c.podpis), c.numer, true, true, QString::fromLatin1(c.klucz)});
    }
}

bool FeatureSwitches::FunkcjaZnana(int n)
{
    return (n >= 1 && n <= 6) || (n >= 11 && n <= 36) || (n >= 51 && n <= 69)
           || (n >= 81 && n <= 90);
}

// PrawoWZestawie asks this after testing the bit, so these numbers are denied even by a set with
// all bits on. They still have records, and Zapisz writes "NIE" for them.
bool FeatureSwitches::NigdyNiedozwolona(int n)
{
    switch (n) {
    case 29:
    case 32:
    case 33:
    case 34:
    case 35:
    case 67:
    case 69:
    case 90:
        return true;
    default:
        return false;
    }
}

bool FeatureSwitches::PrawoWZestawie(const Zestaw &zestaw, int n)
{
    if (n < 0 || n >= 128)
        return false;
    // Unsigned, so that shifting a word with its top bit set brings in zeros. Feature 81 is word
    // 2, bit 17 (81 = 2 * 32 + 17).
    const auto word = static_cast<std::uint32_t>(zestaw[static_cast<size_t>(n / 32)]);
    if (((word >> (n % 32)) & 1u) == 0)
        return false;
    return !NigdyNiedozwolona(n);
}

// Changes the one bit and leaves the other 127 alone; a number outside 0..127 is ignored. It does
// not look at the never-allowed numbers, which are filtered on reading.
void FeatureSwitches::UstawBitZestawu(Zestaw &zestaw, int n, bool wartosc)
{
    if (n < 0 || n >= 128)
        return;
    auto word = static_cast<std::uint32_t>(zestaw[static_cast<size_t>(n / 32)]);
    const std::uint32_t bit = 1u << (n % 32);
    word = wartosc ? (word | bit) : (word & ~bit);
    zestaw[static_cast<size_t>(n / 32)] = static_cast<std::int32_t>(word);
}

// The result points into Listy and holds only as long as that vector is not changed in size.
const TRekUprawnienie *FeatureSwitches::znajdz(int n) const
{
    for (const auto &lista : Listy) {
        for (const TRekUprawnienie &r : lista) {
            if (r.Numer == n)
                return &r;
        }
    }
    return nullptr;
}

// Dozwolona is the state at the last OdswiezDozwolone, while the rights below are current. A right
// withdrawn since then switches the feature off at once; one granted since then has no effect
// until the flags are refreshed.
bool FeatureSwitches::CzyFunkcjaAktywna(int n) const
{
    const TRekUprawnienie *r = znajdz(n);
    if (!r || !r->Pokazana || !r->Dozwolona)
        return false;
    return PrawoWZestawie(zestawLogowania ? zestawLogowania() : Zestaw{-1, -1, -1, -1}, n)
           && FunkcjaZnana(n);
}

QString FeatureSwitches::SciezkaPliku() const
{
    QString folder = katalogBaz ? katalogBaz() : QString();
    if (folder.isEmpty())
        folder = programFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("ParamsFunc.cfg");
}

void FeatureSwitches::Wczytaj()
{
    // A feature with no line in the file therefore stays shown, and choices from an earlier load
    // do not linger.
    for (auto &lista : Listy) {
        for (TRekUprawnienie &r : lista)
            r.Pokazana = true;
    }
    // Zapisz may decline, for example before a login answer; the file is then still missing and
    // everything stays shown. When it does write, the file is read back below, so a feature the
    // rights deny comes back as not shown.
    if (!QFile::exists(SciezkaPliku()))
        Zapisz();
    QFile f(SciezkaPliku());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : splitLines(f.readAll())) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = fromCp1250(line.left(eq)).trimmed();
        // Only the quoted word counts: PojazdyPd = "TAK" shows the feature, and any other value
        // hides it. Keys that match no record are passed over, and of two lines with the same key
        // the later wins.
        const bool tak = line.mid(eq + 1).contains("\"TAK\"");
        for (auto &lista : Listy) {
            for (TRekUprawnienie &r : lista) {
                if (r.Klucz == key)
                    r.Pokazana = tak;
            }
        }
    }
}

bool FeatureSwitches::Zapisz() const
{
    // An empty poLogowaniu counts as no login answer.
    if (TrybZestawu || !(poLogowaniu && poLogowaniu()))
        return false;
    QByteArray text;
    for (const auto &lista : Listy) {
        for (const TRekUprawnienie &r : lista) {
            text.append(toCp1250(r.Klucz));
            text.append(CzyFunkcjaAktywna(r.Numer) ? " = \"TAK\"\r\n" : " = \"NIE\"\r\n");
        }
    }
    // QSaveFile writes to a temporary file, so returning early on a failed open or a short write
    // leaves the existing file as it was.
    QSaveFile f(SciezkaPliku());
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    return velmo::zatwierdzPlik(f);
}

// Takes the rights once, so all records are judged by the same set. The user's choice in Pokazana
// is left alone and returns if the right does.
void FeatureSwitches::OdswiezDozwolone()
{
    const Zestaw z = zestawLogowania ? zestawLogowania() : Zestaw{-1, -1, -1, -1};
    for (auto &lista : Listy) {
        for (TRekUprawnienie &r : lista)
            r.Dozwolona = PrawoWZestawie(z, r.Numer);
    }
}

std::vector<FeatureSwitches::PozycjaListy> FeatureSwitches::WypelnijListe(int grupa) const
{
    std::vector<PozycjaListy> out;
    if (grupa < 0 || grupa >= kLiczbaGrup)
        return out;
    for (const TRekUprawnienie &r : Listy[static_cast<size_t>(grupa)]) {
        if (r.Dozwolona && FunkcjaZnana(r.Numer))
            out.push_back({r.Podpis, r.Pokazana});
    }
    return out;
}

// Taken by value because the check of an item may be changed here. Records without an item, such
// as those WypelnijListe left out as not allowed, keep their flag.
void FeatureSwitches::OdczytajListe(int grupa, std::vector<PozycjaListy> pozycje)
{
    if (grupa < 0 || grupa >= kLiczbaGrup)
        return;
    auto &lista = Listy[static_cast<size_t>(grupa)];
    for (PozycjaListy &p : pozycje) {
        if (grupa == Zaawansowane && p.podpis == QStringLiteral("Opcje zaawansowane"))
            p.zaznaczona = true;
        for (TRekUprawnienie &r : lista) {
            if (r.Podpis == p.podpis) {
                r.Pokazana = p.zaznaczona;
                break;
            }
        }
    }
}

void FeatureSwitches::UstawWszystkie(int grupa, bool pokazana)
{
    if (grupa < 0 || grupa >= kLiczbaGrup)
        return;
    for (TRekUprawnienie &r : Listy[static_cast<size_t>(grupa)])
        r.Pokazana = pokazana;
}

void FeatureSwitches::ZapiszSzablon(OptionTemplates &szablony) const
{
    for (const auto &lista : Listy) {
        // Stores what is both chosen and allowed, so a feature denied at the last refresh goes
        // into the template as off.
        for (const TRekUprawnienie &r : lista)
            szablony.UstawLogiczna(r.Podpis, r.Pokazana && r.Dozwolona);
    }
}

// Only the choice is replaced; Dozwolona and the rights still apply, so a template cannot switch
// on what the login lacks.
void FeatureSwitches::ZastosujSzablon(const OptionTemplates &szablony)
{
    for (auto &lista : Listy) {
        for (TRekUprawnienie &r : lista)
            r.Pokazana = szablony.PobierzLogiczna(r.Podpis);
    }
}

void FeatureSwitches::WczytajZZestawu(const Zestaw &zestaw)
{
    for (auto &lista : Listy) {
        for (TRekUprawnienie &r : lista) {
            if (FunkcjaZnana(r.Numer))
                r.Pokazana = PrawoWZestawie(zestaw, r.Numer);
        }
    }
    // From here on Zapisz refuses, which keeps a sub-account's choices out of the user's own
    // ParamsFunc.cfg. No method here switches the mode back.
    TrybZestawu = true;
}

// Known numbers take the gate's answer, so a feature the login itself lacks is cleared in the
// result. If the login lacks 52, bit 20 of word 1 becomes 0.
void FeatureSwitches::ZapiszDoZestawu(Zestaw &zestaw) const
{
    zestaw = {-1, -1, -1, -1};
    for (int n = 0; n < 128; ++n) {
        if (FunkcjaZnana(n))
            UstawBitZestawu(zestaw, n, CzyFunkcjaAktywna(n));
    }
}

// Unlike ZapiszDoZestawu, this skips records that are not allowed: with 52 denied at the last
// refresh, its bit stays 1 whatever its shown flag says.
void FeatureSwitches::ZapiszPrawaListowane(Zestaw &zestaw) const
{
    zestaw = {-1, -1, -1, -1};
    for (const auto &lista : Listy) {
        for (const TRekUprawnienie &r : lista) {
            if (r.Dozwolona && FunkcjaZnana(r.Numer))
                UstawBitZestawu(zestaw, r.Numer, r.Pokazana);
        }
    }
}

} // namespace velmo
