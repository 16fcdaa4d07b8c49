#pragma once

#include "fleet/TerminarzPojazduLogika.h"
#include "reporting/output/KomorkaDruku.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TWprowadzCzas;
class TWprowadzDate;

namespace velmo::kody {
class TSiatkaKodow;
}

// "Termin dla pojazdu": one service entry of a vehicle. The three drop-downs offer earlier inputs
// from their files beside the program ("TerminarzPojazdu.txt" adds predefined descriptions);
// "OK" refuses an entry without a description or a date, and otherwise writes the three lists
// back.
class TOGrafikPojDod : public QDialog
{
    Q_OBJECT
public:
    explicit TOGrafikPojDod(QWidget *parent = nullptr);

    void Ustaw(const velmo::terminarz::TDaneTerminu &d);
    velmo::terminarz::TDaneTerminu Pobierz() const;
    bool Wynik() const { return m_wynik; }
    // "OK": the checks, the lists and the flag; the dialog closes when they pass.
    void bOKClick();

    QComboBox *eAkcja, *eSMSTel, *eMail, *eKosztR;
    TWprowadzDate *eData;
    TWprowadzCzas *eCzas;
    QLineEdit *eLicznik, *eCzasPowiad, *eLicznikPowiad, *eInformacja, *eKosztUslugi;
    QCheckBox *cbPowiadSMS, *cbPowiadomionoSMS, *cbPowiadMail, *cbPowiadomionoMail, *cbWykonano;
    QPushButton *bOK, *bAnuluj;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_wynik = false;
};

// "Terminarz pojazdu": the service entries of one vehicle in a date range, over the window's own
// instance of the schedule table. Every change sets the reminder module's reload flag.
class TOGrafikPojED : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 20;

    explicit TOGrafikPojED(QWidget *parent = nullptr);
    ~TOGrafikPojED() override;

    velmo::terminarz::TTerminarzPojazduLogika Logika;
    // The vehicle a vehicle view hands over (0 none), taken when the window is shown.
    std::int32_t IdPojazduDoPokazania = 0;

    // Replaceable for tests: the dialog shown modally (true when it closed with "OK"), the
    // one-vehicle choice (the vehicle id, 0 none).
    std::function<bool(TOGrafikPojDod &)> PokazDialog;
    std::function<std::int32_t()> WybierzPojazd;

    void Przeladuj();
    void WypelnijListe();
    void Druk_PodajText_Ekran(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void UstawPojazd(std::int32_t id);

    void bDodajClick();
    void bZmienClick();
    void bUsunClick();
    void bEksportClick();
    void bImportClick();
    void bOpcjeClick();
    void bPDFClick();
    void bCSVClick();
    void bDrukClick();
    void bPomocClick();
    void PojazdClick();

    velmo::kody::TSiatkaKodow *Siatka() const { return m_siatka; }
    TWprowadzDate *eOd = nullptr, *eDo = nullptr;
    QLineEdit *ePojazd = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void odswiezSiatke();
    void okresZPol();
    QStringList tytuly() const;

    velmo::kody::TSiatkaKodow *m_siatka = nullptr;
    QToolButton *m_wyborPojazdu = nullptr;
    QPushButton *m_dodaj = nullptr, *m_zmien = nullptr, *m_usun = nullptr, *m_zamknij = nullptr;
    QPushButton *m_eksport = nullptr, *m_import = nullptr, *m_opcje = nullptr;
    QToolButton *m_pdf = nullptr, *m_csv = nullptr, *m_druk = nullptr, *m_pomoc = nullptr;
    QLabel *m_etykietaPojazdu = nullptr;
    QWidget *m_pasek = nullptr;
};

namespace velmo {
// The factory of the command "Terminarz pojazdu" (TOGrafikPojED): made on first use, kept.
void registerServiceScheduleWindow();
// The vehicle view's "Terminarz pojazdu": the window closed, the vehicle handed over and the
// window shown again, so that its showing takes the vehicle (nothing without function 61).
void otworzTerminarzPojazdu(std::int32_t idPojazdu);
} // namespace velmo

extern TOGrafikPojED *OGrafikPojED;
