/*
 * Two kinds of button tables and the layout text that remembers where the graphic buttons stand. A
 * button's row index in GuzikiGraficzne ties everything together: it is also the line index in
 * guzikipoz.cfg and the slot in the position arrays. Loading goes from the file's bytes through
 * CzytajPozycjeGuzikow to one position per button, and KolejnoscPaska then turns these into the
 * row order of one toolbar. Saving goes the other way, from the buttons' left edges through
 * TekstUkladu to ZapiszUklad. The classic tables take no part in the layout.
 */
#include "shell/UkladPaskow.h"

#include "core/Numbers.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"

#include <QSaveFile>

namespace velmo {

// The row order is part of the file format: rows 0-23 belong to toolbar 2, 24-32 to toolbar 1 and
// 33-52 to toolbar 3. Inserting, removing or moving a row makes saved layouts give their positions
// to other buttons from that row on. Neither the feature nor the picture name is unique, so
// neither can serve as a key.
const std::array<TGuzikGraficzny, kLiczbaGuzikow> &GuzikiGraficzne()
{
    // Built on the first call and kept until exit, so the returned reference stays valid. A row
    // too many does not compile, but a row too few does: the last element is then zeroed, with
    // null names and toolbar 0, so kLiczbaGuzikow has to change together with the table.
    static const std::array<TGuzikGraficzny, kLiczbaGuzikow> t = {{
        {"tbTrasy", 2, "Trasy", 12, true, "Raporty.TrasyPojazdow", 0},
        {"tbEksploatacja", 2, "Eksploatacja", 13, true, "Raporty.Eksploatacja", 0},
        {"tbPrzejazdy", 2, "Przejazdy", 14, true, "Guzik.Przejazdy", 16},
        {"tbSzczegoly", 2, "Szczegoly", 11, true, "Guzik.Szczegoly", 0},
        {"tbStatystyki", 2, "Statystyki", 16, true, "Raporty.Statystyki", 15},
        {"tbPrzedzialy", 2, "Przedzialy", 21, true, "Raporty.Przedzialy", 24},
        {"tbKoszty", 2, "Koszty", 24, true, "Raporty.Koszty", 0},
        {"tbCzasPracy", 2, "CzasPracy", 15, true, "Raporty.CzasPracy", 8},
        {"tbNaruszeniaStref", 2, "NaruszeniaStref", 18, true, "Raporty.RaportStref", 0},
        {"tbPlanyTras", 2, "PlanyTras", 19, true, "Raporty.PlanyTras", 19},
        {"tbStylJazdy", 2, "StylJazdy", 17, true, "Raporty.StylJazdy", 31},
        {"tbOdwiedzinyObs", 2, "OdwiedzinyObszarow", 20, true, "Raporty.Wizyty", 21},
        {"tbZleceniaDobowe", 2, "Zlecenia", 23, true, "Raporty.ZleceniaDobowe", 0},
        {"tbKartyDrogowe", 2, "KartyDrogowe", 26, true, "Raporty.KartyDrogowe", 32},
        {"tbDystrybutor", 2, "Dystrybutor", 25, true, "Raporty.StacjaPaliw", 0},
        {"tbJazdyPrywatne", 2, "JazdyPrywatne", 33, false, "Raporty.JazdyPrywatne", 0},
        {"tbR_Komunikacja", 2, "R_Komunikacja", 31, false, "Raporty.Komunikacja", 0},
        {"tbTabelePrzestawne", 2, "Tabeleprzestawne", 29, false, "Raporty.TabelePrzestawne", 0},
        {"tbEcodriving", 2, "Ecodriving", 30, true, "Raporty.Ecodriving", 0},
        {"tbDiety", 2, "Diety", 28, true, "Raporty.Diety", 0},
        {"tbRolnictwo", 2, "EksploatacjaMaszyn", 34, false, "Raporty.EksploatacjaMaszyn", 0},
        {"tbRolnictwoZest", 2, "Polaimaszyny", 35, false, "Raporty.PolaIMaszyny", 0},
        {"tbProtokolZO", 2, "Protkol_ZO", 31, false, "Raporty.ProtokolyZO", 0},
        {"tbNWZlecenia", 2, "NWZlecenia", 36, true, "Raporty.Zlecenia", 0},
        {"tbPojazdy", 1, "pojazdy", 1, true, "Guzik.Pojazdy", 0},
        {"tbSledzenie", 1, "sledzenie", 2, true, "Podglad.Sledzenie", 0},
        {"tbStanyPojazdow", 1, "StanyPojazdow", 6, true, "Podglad.StanFloty", 0},
        {"tbZarzadzanie", 1, "Zarzadzanie", 3, true, "Podglad.ZarzadzaniePojazdem", 0},
        {"tbStrefy", 1, "Strefy", 4, true, "Podglad.StrefyAlarmy", 0},
        {"tbKomunikator", 1, "Komunikator", 85, true, "Podglad.Komunikacja", 0},
        {"tbSMS", 1, "SMS", 84, true, "Podglad.SMSKontakt", 0},
        {"tbPZleceniaDobowe", 1, "PZlecenia", 5, true, "Podglad.ZleceniaDobowe", 0},
        {"tbPodgNWZlec", 1, "PNWZlecenia", 36, true, "Podglad.Zlecenia", 0},
        {"tbEdPojazdy", 3, "EdPojazdy", 51, true, "Edycja.Pojazdy", 0},
        {"tbEdKierowcy", 3, "EdKierowcy", 52, true, "Edycja.Kierowcy", 0},
        {"tbEdObszary", 3, "EdObszary", 53, true, "Edycja.Obszary", 0},
        {"tbEdObszaryRol", 3, "EdObszary", 67, false, "Edycja.RolnictwoObszary", 0},
        {"tbEdOkresy", 3, "EdOkresy", 54, true, "Edycja.OkresyZaawansowane", 0},
        {"tbEdTrasy", 3, "EdTrasy", 55, true, "Edycja.Trasy", 0},
        {"tbEdZleceniaDobowe", 3, "EdZlecenia", 66, true, "Edycja.ZleceniaDobowe", 0},
        {"tbEdFaktury", 3, "EdFaktury", 58, true, "Edycja.FakturyTankowan", 0},
        {"tbEdStrefy", 3, "EdStrefy", 59, true, "Edycja.StrefyAlarmy", 0},
        {"tbEdPlanyTras", 3, "EdPlanyTras", 60, true, "Edycja.PlanyTras", 0},
        {"tbEdTerminarz", 3, "EdTerminarz", 61, true, "Edycja.TerminarzPojazdu", 0},
        {"tbEdKomunikator", 3, "EdKomunikator", 62, true, "Edycja.KomunikatorMenu", 0},
        {"tbEdDniSpecjalne", 3, "EdDniSpecjalne", 63, true, "Edycja.DniWolne", 0},
        {"tbEdKorytarze", 3, "EdKorytarze", 64, true, "Edycja.Korytarze", 0},
        {"tbEdSublicencje", 3, "EdSublicencje", 83, true, "Zaaw.Sublicencje", 0},
        {"tbEdRaportyOkresowe", 3, "EdRaportyOkresowe", 86, true, "Raporty.RaportyOkresowe", 0},
        {"tbEdKody", 3, "EdKody", 86, false, "Edycja.BazaKodowRFID", 0},
        {"tbBazaKlientow", 3, "EdBazaklientow", 68, true, "Edycja.Klienci", 0},
        {"tbEdNWZlecenia", 3, "EdNwZlecenia", 68, true, "Edycja.Zlecenia", 0},
        {"tbEdMobileMenu", 3, "EdMobilemenu", 69, false, "Edycja.MobileAktywnosci", 0},
    }};
    return t;
}

// The vector's order is the order of the buttons. The separator row has null for both its command
// and its icon, so a reader has to test podpis for empty before using either pointer.
const std::vector<TGuzikKlasyczny> &GuzikiWizualizacji()
{
    static const std::vector<TGuzikKlasyczny> t = {
        {QStringLiteral("Pojazdy"), 1, "Guzik.Pojazdy", "pojazdy"},
        {QStringLiteral("Śledzenie"), 2, "Podglad.Sledzenie", "sledzenie"},
        {QStringLiteral("Stany pojazdów"), 6, "Podglad.StanFloty", "stany"},
        {QStringLiteral("Zarządzanie"), 3, "Podglad.ZarzadzaniePojazdem", "zarzadzanie"},
        {QStringLiteral("Strefy"), 4, "Podglad.StrefyAlarmy", "strefy"},
        {QStringLiteral("Komunikator"), 85, "Podglad.Komunikacja", "komunikator"},
        {QStringLiteral("Kontakt SMS"), 84, "Podglad.SMSKontakt", "sms"},
        {QString(), 0, nullptr, nullptr},
        {QStringLiteral("Trasy pojazdów"), 12, "Raporty.TrasyPojazdow", "trasy"},
        {QStringLiteral("Eksploatacja"), 13, "Raporty.Eksploatacja", "eksploatacja"},
        {QStringLiteral("Przejazdy"), 14, "Guzik.Przejazdy", "przejazdy"},
        {QStringLiteral("Szczegóły"), 11, "Guzik.Szczegoly", "szczegoly"},
        {QStringLiteral("Statystyki"), 16, "Raporty.Statystyki", "statystyki"},
        {QStringLiteral("Przedziały"), 21, "Raporty.Przedzialy", "przedzialy"},
        {QStringLiteral("Koszty"), 24, "Raporty.Koszty", "koszty"},
        {QStringLiteral("Czas pracy"), 15, "Raporty.CzasPracy", "czaspracy"},
        {QStringLiteral("Naruszenia stref"), 18, "Raporty.RaportStref", "naruszenia"},
        {QStringLiteral("Plany tras"), 19, "Raporty.PlanyTras", "planytras"},
        {QStringLiteral("Styl jazdy"), 17, "Raporty.StylJazdy", "styljazdy"},
    };
    return t;
}

// Same row layout as GuzikiWizualizacji, here without a separator. The blanks around "Trasy"
// belong to the caption.
const std::vector<TGuzikKlasyczny> &GuzikiEdycji()
{
    static const std::vector<TGuzikKlasyczny> t = {
        {QStringLiteral("Pojazdy"), 51, "Edycja.Pojazdy", "pojazdy"},
        {QStringLiteral("Kierowcy"), 52, "Edycja.Kierowcy", "kierowcy"},
        {QStringLiteral("Obszary"), 53, "Edycja.Obszary", "obszary"},
        {QStringLiteral("Okresy"), 54, "Edycja.OkresyZaawansowane", "okresy"},
        {QStringLiteral("        Trasy         "), 55, "Edycja.Trasy", "trasy"},
        {QStringLiteral("Zlecenia dobowe"), 23, "Edycja.ZleceniaDobowe", "zlecenia"},
        {QStringLiteral("Faktury tankowań"), 58, "Edycja.FakturyTankowan", "faktury"},
        {QStringLiteral("Strefy pobytu"), 59, "Edycja.StrefyAlarmy", "strefy"},
        {QStringLiteral("Plany tras"), 60, "Edycja.PlanyTras", "planytras"},
        {QStringLiteral("Terminarz pojazdu"), 61, "Edycja.TerminarzPojazdu", "terminarz"},
        {QStringLiteral("Komunikator"), 62, "Edycja.KomunikatorMenu", "komunikator"},
        {QStringLiteral("Dni specjalne"), 63, "Edycja.DniWolne", "dni"},
        {QStringLiteral("Korytarze"), 64, "Edycja.Korytarze", "korytarze"},
    };
    return t;
}

// The text "174", "-10", "abc" gives 174, 9999, 9999, and the other 50 buttons get 9999 as well.
// Lines past the last button are ignored.
std::array<int, kLiczbaGuzikow> CzytajPozycjeGuzikow(const QByteArray &bytes)
{
    std::array<int, kLiczbaGuzikow> p;
    // Filled beforehand, so a short or empty file needs no case of its own: the loop overwrites
    // only what it could read.
    p.fill(9999);
    const QList<QByteArray> lines = splitLines(bytes);
    for (int i = 0; i < kLiczbaGuzikow && i < lines.size(); ++i) {
        // The default is negative on purpose: unreadable text then fails the same v >= 0 test as
        // the -10 that TekstUkladu writes for an absent button. Zero is a valid position and is
        // kept.
        const int v = strToIntDef(QByteArrayView(lines[i]).trimmed(), -100);
        if (v >= 0)
            p[size_t(i)] = v;
    }
    return p;
}

// Positions are compared only within the one toolbar, so equal values on different toolbars do not
// matter. A toolbar number that no row carries gives an empty order. Buttons without a saved
// position hold 9999 and so go behind those with smaller ones.
std::vector<int> KolejnoscPaska(const std::array<int, kLiczbaGuzikow> &pozycje, int pasek)
{
    std::vector<std::pair<int, int>> list; // position, button
    for (int i = 0; i < kLiczbaGuzikow; ++i)
        if (GuzikiGraficzne()[size_t(i)].pasek == pasek)
            list.emplace_back(pozycje[size_t(i)], i);
    // The swap can carry a button past others of equal position, so this is not a stable sort.
    // Buttons A, B, C at 5, 5, 1 come out as C, B, A: C changes places with A, which lands behind
    // B. std::stable_sort would give C, A, B and so a different toolbar for the same file.
    for (size_t place = 0; place < list.size(); ++place) {
        size_t best = place;
        // The strict comparison keeps the earliest of equal positions. When all are equal, as with
        // no layout file, each element is swapped with itself and the table order stays.
        for (size_t j = place + 1; j < list.size(); ++j)
            if (list[j].first < list[best].first)
                best = j;
        std::swap(list[place], list[best]);
    }
    std::vector<int> order;
    for (const auto &e : list)
        order.push_back(e.second);
    return order;
}

// Writes a line for every button in table order, absent ones included, because the reader finds a
// button by its line number alone. Lefts of 0, 174 and -1 become "0", "174" and "-10"; read back,
// the last one turns into 9999.
QByteArray TekstUkladu(const std::array<int, kLiczbaGuzikow> &lewe)
{
    QList<QByteArray> lines;
    for (int v : lewe)
        lines.append(QByteArray::number(v < 0 ? -10 : v));
    return joinLinesCrLf(lines);
}

QString SciezkaUkladu() { return programPath(QStringLiteral("guzikipoz.cfg")); }

// The steps run in order and the first failure ends them with false. QSaveFile writes to a
// temporary file and replaces the real one only on commit, so after a failed open or a short write
// the previous layout is still there.
bool ZapiszUklad(const std::array<int, kLiczbaGuzikow> &lewe)
{
    QSaveFile f(SciezkaUkladu());
    const QByteArray text = TekstUkladu(lewe);
    // Opened without QIODevice::Text, so the line ends reach the file just as TekstUkladu built
    // them.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && velmo::zatwierdzPlik(f);
}

} // namespace velmo
