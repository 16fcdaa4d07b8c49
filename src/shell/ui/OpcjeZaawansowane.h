#pragma once

#include "core/PomoceVL.h"
#include "shell/OpcjeZaawansowane.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

// "Opcje zaawansowane": the program-wide options (maps and the outside map, address decoding,
// start-up views, PDF export, reports, the newer windows, the automatic import) with the cache
// buttons and the sub-dialogs. Created on demand, shown modally, freed on closing.
class TOOpcjeZaawansowane : public QDialog
{
    Q_OBJECT
public:
    explicit TOOpcjeZaawansowane(QWidget *parent = nullptr);
    ~TOOpcjeZaawansowane() override;

    // The start-up check at the main window's first showing (the marker file only).
    static bool CzyPrzypisacStareDane()
    {
        return TOpcjeZaawansowaneLogika::CzyPrzypisacStareDane();
    }

    void FormShow();
    void Button1Click();  // OK
    void Button3Click();  // the outside map's parameters
    void Button6Click();  // maps
    void Button7Click();  // descriptions and icons
    void Button8Click();  // events
    void Button9Click();  // metadata
    void Button10Click(); // cache validity
    void Button11Click(); // feature preferences
    void Button12Click(); // old local data
    void Button14Click(); // update check
    void Button15Click(); // address package
    void Button17Click(); // browser cache
    void RadioButton1Click();
    void cbTPlusONClick();
    void rbMWGoogleClick();
    void tbMapaChange();

    TOpcjeZaawansowaneLogika Logika;
    // what the outside-map dialog shows: its caption and labels from the language file
    QString ParamMapZCap, ParamMapZLab1, ParamMapZLab2;
    // the outside-map dialog's answer in tests; empty: the dialog is shown
    std::function<bool(QString &okno, QString &plik)> ParametryMapyZew;

    QTabWidget *Strony = nullptr;
    // outside map and addresses
    QRadioButton *RadioButton1 = nullptr, *cbTPlusON = nullptr;
    QPushButton *Button3 = nullptr;
    QCheckBox *cbDekodujAdresy = nullptr, *cbFastAdr = nullptr;
    QLabel *Label6 = nullptr;
    QRadioButton *rbAdrMC = nullptr, *rbAdrTP = nullptr;
    // start-up and route buttons
    QCheckBox *cbAutouruchPodglWew = nullptr, *cbAutouruchPodglZew = nullptr,
              *cbAutouruchPodglStanu = nullptr;
    QGroupBox *gbTrasy = nullptr;
    QLabel *Label4 = nullptr, *Label5 = nullptr;
    QRadioButton *rbTrasyWekt = nullptr, *rbTrasyZew = nullptr, *rbGuzikiMapy_Wekt = nullptr,
                 *rbGuzikiMapy_Zew = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *eWielpozMin = nullptr, *eDystVMin = nullptr;
    QCheckBox *cbDystStac = nullptr, *cbDystVMin = nullptr;
    // maps
    QRadioButton *rbMWMC = nullptr, *rbMWMCXML = nullptr, *rbMWGoogle = nullptr;
    QLineEdit *rbMWMCAdr = nullptr;
    QRadioButton *rbMGStd = nullptr, *rbMGSat = nullptr;
    QLabel *lGGTOut = nullptr;
    QLineEdit *eGGTOut = nullptr;
    QSlider *tbMapa = nullptr;
    QLabel *Label11 = nullptr;
    QCheckBox *cbMC2 = nullptr, *cbBrakMapyEuro = nullptr;
    QLineEdit *eMaxKaf = nullptr;
    // PDF
    QRadioButton *rbEkspPDF1Pion = nullptr, *rbEkspPDF1Poz = nullptr, *rbEkspPDF2Pion = nullptr,
                 *rbEkspPDF2Poz = nullptr;
    QSlider *tbEkspPDF1IloscInfo = nullptr, *tbEkspPDF2IloscInfo = nullptr;
    QLabel *lEkspPDF1 = nullptr, *lEkspPDF2 = nullptr;
    QCheckBox *cbEkspPDF1DrukTyt = nullptr, *cbEkspPDF1Monochrom = nullptr,
              *cbEkspPDF2DrukTyt = nullptr;
    QLineEdit *eMarginesPoz = nullptr, *eMarginesPion = nullptr;
    // reports and interface
    QCheckBox *cbEV_NiePrzeliczajOstatniejDoby = nullptr, *cbBrakDniSwiat = nullptr,
              *cbTytulyBold = nullptr, *cbAutoPobierajNotatki = nullptr, *cbZnikGuz = nullptr,
              *cbOnLineWTle = nullptr, *cbAutoComplete = nullptr, *cbNadpiszTrustedEvents = nullptr;
    QRadioButton *cbJustL = nullptr, *cbJustC = nullptr, *cbJustR = nullptr;
    QComboBox *cbKropkaPrzecinek = nullptr;
    QLineEdit *eHintWindowSek = nullptr, *ePrzeglad = nullptr,
              *eWyborKierowcowTacho_MaxDniOld = nullptr;
    QGroupBox *gbNoweOkna = nullptr;
    QCheckBox *cbGoogleNW = nullptr, *cbTrasaNW = nullptr, *cbStanFlotyNW = nullptr,
              *cbKorytarzeNW = nullptr, *cbGoogleWQ = nullptr;
    // automatic import
    QCheckBox *cbAutoImp_Kierowcy = nullptr, *cbAutoImpKier_KasBrakSrv = nullptr,
              *cbAutoImp_Komponenty = nullptr, *cbAutoImp_WejsciaWirt = nullptr,
              *cbAutoImp_Obszary = nullptr, *cbAutoImp_FakTank = nullptr,
              *cbAutoImp_Strefy = nullptr, *cbAutoImp_Korytarze = nullptr,
              *cbAutoImp_OpisyPojazdow = nullptr;
    // buttons
    QPushButton *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr,
                *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr, *Button14 = nullptr,
                *Button15 = nullptr, *Button17 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void WczytajTeksty();
    void budujStrony();
    TWartosciOpcjiZaaw odczytaj() const;
    QString tekst(const char *key) const;

    PomoceVL::Slownik m_slownik;
    TWartosciOpcjiZaaw m_ukryte; // the values of the controls that are never shown
};

namespace velmo {
void registerAdvancedOptionsWindow();
void registerAdvancedOptionsShots();
} // namespace velmo
