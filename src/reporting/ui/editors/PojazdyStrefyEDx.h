#pragma once

#include "maps/PojazdyStrefyEDx.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Definicja obszarów w których strefa nie obowiązuje": three lists of the server areas'
// categories, preset to the zone's excluded categories where the list holds them.
class TOPojazdyStrefyEd_ObszaryWykluczone : public QDialog
{
    Q_OBJECT
public:
    explicit TOPojazdyStrefyEd_ObszaryWykluczone(QWidget *parent = nullptr);

    std::array<QComboBox *, 3> Kategoria{};
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    int Wynik = 0; // 1 after "OK" of this showing

    void Ustaw(const std::array<QStringList, 3> &listy, const std::array<QString, 3> &biezace);
    // The chosen texts (empty where nothing is chosen).
    std::array<QString, 3> Kategorie() const;

protected:
    void showEvent(QShowEvent *event) override;
};

// "Strefy pobytu": the stay zones of one vehicle and the rule of the zone in view, over its
// logic. The main window makes it for each opening, shows it modally and frees it. It lives
// above the maps because it opens the area picker and its lists are the shared report grid.
class TOPojazdyStrefyEDx : public QDialog
{
    Q_OBJECT
public:
    explicit TOPojazdyStrefyEDx(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOPojazdyStrefyEDx() override;

    TPojazdyStrefyEDxLogika Logika;

    QLineEdit *ePojazd = nullptr;
    QPushButton *XPSpeedButton1 = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QRadioButton *rbZakazana = nullptr, *rbObowiazkowa = nullptr, *rbDowolna = nullptr;
    QCheckBox *cbPowiadMobil = nullptr, *cbGenerowacAlarm = nullptr,
              *cbObowAktywGdyBrakInnychObow = nullptr;
    QLabel *lMaxCzasPrzebyw = nullptr, *lMaxCzasJedn = nullptr, *lMaxCzasBezruch = nullptr,
           *lBezruchJedn = nullptr;
    QLineEdit *eMaxCzasPrzebyw = nullptr, *eMaxCzasBezruch = nullptr;
    std::array<std::array<QLineEdit *, 4>, 5> eOkna{}; // from-date, to-date, from-time, to-time
    std::array<QCheckBox *, 7> cbDni{};
    QLineEdit *eOpis = nullptr;
    QPushButton *ImTlo = nullptr, *ImNap = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QCheckBox *cbAlarmWejsc = nullptr;
    std::array<QCheckBox *, 12> cbAktywne{}, cbNieaktywne{};
    QComboBox *cbListaWejsc = nullptr;
    QRadioButton *rbWejscieAktywne = nullptr, *rbWejscieNieaktywne = nullptr;
    QPushButton *Button17 = nullptr;
    QTableWidget *eTempSet = nullptr;
    QRadioButton *rbTempI = nullptr, *rbTempLub = nullptr;
    QCheckBox *cbTylkoGdyJedzie = nullptr;
    QLineEdit *eCzasTemp = nullptr, *eWilgMin = nullptr, *eWilgMax = nullptr, *eCzasWilg = nullptr,
              *eObrotyPonizej = nullptr, *eCzasObrotowPonizej = nullptr, *eObrotyPowyzej = nullptr,
              *eCzasObrotowPowyzej = nullptr, *eNapiecie = nullptr, *eCzasNapiecia = nullptr,
              *eDystrybutor = nullptr, *eZanikGPRS = nullptr;
    std::array<QComboBox *, 3> eSMSNrTel{}, eMailAdres{};
    std::array<QLineEdit *, 3> eSMSTresc{}, eMailTresc{};
    QPushButton *Button1 = nullptr, *Button14 = nullptr, *Button10 = nullptr, *Button13 = nullptr,
                *Button15 = nullptr, *Button7 = nullptr, *Button16 = nullptr, *Button5 = nullptr,
                *Button18 = nullptr, *Button19 = nullptr, *Button20 = nullptr, *Button12 = nullptr,
                *Button2 = nullptr, *Button6 = nullptr, *Button8 = nullptr, *Button9 = nullptr,
                *Button11 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *BitBtn5 = nullptr;

    // FormShow without the modal loop (shots, tests); the permission word of the login.
    void FormShow(std::int32_t zezw);
    // The controls into the logic's copy of them, and back.
    void CzytajKontrolki();
    void PokazKontrolki();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void zbudujStrone(QWidget *page, const QString &label, QLineEdit *&value, const QString &unit,
                      QLineEdit *&duration);
    void polecenie(const std::function<void()> &f);
    void dodajObszar();
    void wieleObszarow();
    void dodajKorytarz();
    void dodajInnymWybrane();
    void obszaryWykluczone();
    bool m_pokazywanie = false;
};
