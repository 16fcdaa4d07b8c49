#pragma once

#include "core/StartupSequence.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <QDialog>

#include <array>
#include <functional>

class QListWidget;
class QPushButton;

// "Parametry funkcjonalności": the user's choice of the features to show, within what the
// login's rights allow. The pre-created instance (OParametryFunkcjonalnosci) answers the gate
// CzyFunkcjaAktywna for the whole program; a sub-account's editor opens an instance of its own in
// the rights-set mode.
class TOParametryFunkcjonalnosci : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOParametryFunkcjonalnosci(QWidget *parent = nullptr);
    ~TOParametryFunkcjonalnosci() override;

    // The lists, the normal mode and the file are made by the constructor (FormCreate); the
    // pre-created instance also becomes OParametryFunkcjonalnosci here.
    void creationHandler() override;

    velmo::FeatureSwitches Funkcje;

    bool CzyFunkcjaAktywna(int n) const { return Funkcje.CzyFunkcjaAktywna(n); }
    void Wczytaj() { Funkcje.Wczytaj(); }
    bool Zapisz() const { return Funkcje.Zapisz(); }
    void WczytajZZestawu(const velmo::FeatureSwitches::Zestaw &z) { Funkcje.WczytajZZestawu(z); }
    void ZapiszDoZestawu(velmo::FeatureSwitches::Zestaw &z) const { Funkcje.ZapiszDoZestawu(z); }
    void ZastosujSzablon(const velmo::OptionTemplates &s);
    void ZapiszSzablon(velmo::OptionTemplates &s) const { Funkcje.ZapiszSzablon(s); }
    bool OK() const { return Funkcje.OK; }

    // The sub-account mode: the window shows which functions a sub-account's four rights words
    // allow (switched on here, before showing), and after "OK" gives the words back: every bit
    // set first, then the bit of each listed function from its tick.
    void WczytajPrawa(const velmo::FeatureSwitches::Zestaw &prawa);
    void ZapiszPrawa(velmo::FeatureSwitches::Zestaw &prawa) const;

    void WypelnijListy();
    void OdczytajListy();

    std::array<QListWidget *, velmo::FeatureSwitches::kLiczbaGrup> Listy{};
    QListWidget *clbPodglad = nullptr;
    QListWidget *clbRaporty = nullptr;
    QListWidget *clbEdycja = nullptr;
    QListWidget *clbZaaw = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"
    QPushButton *BitBtn8 = nullptr; // save as a template
    QPushButton *BitBtn9 = nullptr; // read a template

    // The main window's refresh of its toolbars and menus after a change; set by the main window.
    static void setRefreshHook(std::function<void()> hook);

Q_SIGNALS:
    void funkcjeZmienione();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void zapiszJakoSzablon();
    void odczytajSzablon();
    void odswiezGlowneOkno();
};

extern TOParametryFunkcjonalnosci *OParametryFunkcjonalnosci;
