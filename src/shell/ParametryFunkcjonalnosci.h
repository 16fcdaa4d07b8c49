#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmo {
class OptionTemplates;
}

// One feature of the program: its caption (shown in the dialog and the key of the feature in
// option templates), its number, the user's choice to show it and what the login's rights said
// when the dialog was last shown; the key of its line in "ParamsFunc.cfg".
struct TRekUprawnienie
{
    QString Podpis;
    std::int32_t Numer = 0;
    bool Pokazana = true;
    bool Dozwolona = true;
    QString Klucz;
};

namespace velmo {

// The feature switches: whether feature n is on joins the login's rights (128 bits, BFU1..BFU4),
// the user's choice of features to show ("ParamsFunc.cfg" in the table folder) and the program's
// fixed list of feature numbers. The window "Parametry funkcjonalności"
// (TOParametryFunkcjonalnosci) holds one and shows it; the pre-created instance answers the gate
// for the whole program.
class FeatureSwitches
{
public:
    enum Grupa { Podglad = 0, Raporty = 1, Edycja = 2, Zaawansowane = 3 };
    static constexpr int kLiczbaGrup = 4;
    static constexpr int kOpcjeZaawansowane = 81;
    using Zestaw = std::array<std::int32_t, 4>; // word 0 = BFU1 (features 0..31)

    FeatureSwitches();

    // The four lists in the dialog's order.
    std::array<std::vector<TRekUprawnienie>, kLiczbaGrup> Listy;
    bool TrybZestawu = false; // the rights-set mode of a sub-account's editor
    bool OK = false;

    static bool FunkcjaZnana(int n);      // 1..6, 11..36, 51..69, 81..90
    static bool NigdyNiedozwolona(int n); // 29, 32..35, 67, 69, 90
    // Bit (n mod 32) of word (n div 32), never for the never-allowed numbers.
    static bool PrawoWZestawie(const Zestaw &zestaw, int n);
    static void UstawBitZestawu(Zestaw &zestaw, int n, bool wartosc);

    // The gate: a record of number n shown and allowed, the login's rights allow n, n is known.
    bool CzyFunkcjaAktywna(int n) const;

    // "ParamsFunc.cfg": every feature shown, then the file's lines (written first when it does
    // not exist and a login answer has come).
    void Wczytaj();
    // Rewrites the file with the gate's answers; nothing in the rights-set mode or before any
    // login answer of this run. False when the file could not be written.
    bool Zapisz() const;
    QString SciezkaPliku() const;

    // Showing the dialog: every feature's allowed flag from the login's rights.
    void OdswiezDozwolone();
    // One list of the dialog: the captions of its allowed features, checked when shown.
    struct PozycjaListy
    {
        QString podpis;
        bool zaznaczona = false;
    };
    std::vector<PozycjaListy> WypelnijListe(int grupa) const;
    // The dialog's items back: the first record of the list with the item's caption takes its
    // check; "Opcje zaawansowane" is checked first, so feature 81 cannot be hidden here.
    void OdczytajListe(int grupa, std::vector<PozycjaListy> pozycje);
    // "Zaznacz wszystko" / "Odznacz wszystko": every feature of the list, listed or not.
    void UstawWszystkie(int grupa, bool pokazana);

    // Option templates of kind 6, keyed by the captions.
    void ZapiszSzablon(OptionTemplates &szablony) const;
    void ZastosujSzablon(const OptionTemplates &szablony);

    // The rights-set mode: shown flags from a sub-account's set (and the mode switched on); the
    // set rebuilt from the gate (all bits set first, so numbers that are no feature stay set).
    void WczytajZZestawu(const Zestaw &zestaw);
    void ZapiszDoZestawu(Zestaw &zestaw) const;
    // The sub-account's words from the dialog: every bit set, then each function the dialog
    // lists (known and allowed to the login) takes its shown flag; the others stay set.
    void ZapiszPrawaListowane(Zestaw &zestaw) const;

    // What the gate reads of the rest of the program: the login's rights (BFU1..BFU4 of the
    // global state, all bits set without one), the table folder, and whether a login answer has
    // come in this run. Tests replace them.
    std::function<Zestaw()> zestawLogowania;
    std::function<QString()> katalogBaz;
    std::function<bool()> poLogowaniu;

private:
    const TRekUprawnienie *znajdz(int n) const;
};

// The program's gate for logic that cannot reach the window: the pre-created window
// "Parametry funkcjonalności" registers its switches here. Before it exists (and in headless
// runs) the gate of a fresh instance answers: the login's rights and the known numbers alone.
void setProgramFeatures(FeatureSwitches *features); // not owned; nullptr removes
FeatureSwitches *programFeatures();
bool CzyFunkcjaAktywna(int n);

} // namespace velmo
