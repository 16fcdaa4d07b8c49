#pragma once

#include "agriculture/Qarn_EV_RolnZestawienie.h"
#include "core/DateTime.h"
#include "reporting/operation/EV_RaportOgolny.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPrintPreviewDialog;
class QPushButton;
class TOEV_Odczyt;
class TOQarn_BXML_KompRolnicze;
class TOQarn_EV_RolnZestawienie_Opcje;
class TPolaOkresu;
namespace velmo {
class HttpConnection;
}
namespace velmo::pivot {
class PivotEngine;
class PivotFieldChooser;
class PivotModel;
class PivotView;
} // namespace velmo::pivot

// "Pola i maszyny - zestawienie": for the chosen vehicles and a period, which fields each one
// worked with which implement, the coverage, the fuel and its cost, in one pivot. "Wyznacz"
// queues the events of all chosen vehicles on queue 1; the queue's callback (ObliczZestawienie)
// runs on the GUI thread with the progress window and its cancel; the panel of controls is
// disabled from the request to the end of the run.
class TOQarn_EV_RolnZestawienie : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 44;

    explicit TOQarn_EV_RolnZestawienie(QWidget *parent = nullptr);
    ~TOQarn_EV_RolnZestawienie() override;

    // The chosen vehicles, in their order; the box shows the name of one or the count.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    QString ListaSN() const;
    const std::vector<std::unique_ptr<TPojazdRekZestawienia>> &Pojazdy() const { return m_pojazdy; }
    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    void ePojazdClick();
    void bWyznaczClick();
    // The download's callback: the run.
    void ObliczZestawienie();
    void OpcjeBtnClick();
    void btnEdytorKomponentowClick();
    void KopiujPrzedzialClick();
    void WstawPrzedzialClick();
    void Zablokuj(bool tak);
    bool Zablokowany() const;
    // The styles (at creation, at showing and when the program's appearance changes): the pivot
    // headers' style "cxPivotBelka" bold with the bold-titles options, "Przelicz" unticked, "Z
    // serwera" shown unless the cache of metadata is off; then the check boxes laid out.
    void UstawStyle();
    // "Wyznacz" 5 pixels from the right edge; under it the visible ones of "Z serwera",
    // "Przelicz" and "Ignoruj braki" from right to left.
    void FormResize();

    // The pivot: filled from the vehicles' stays, its formats, its widths.
    void WypelnijPivot();
    void UstawFormaty();
    void DopasujSzerokosci();
    // The outputs ("Wybierz wyświetlane kolumny", templates, XLSX, PDF and print).
    void WybierzWyswKolumnyBtnClick();
    void OdczytajOpcSzablonBtnClick();
    void ZapiszOpcSzablonBtnClick();
    bool EksportExcelBtnClick();
    bool ExportPDFBtnClick();
    bool WydrukBezpBtnClick();
    QStringList TytulyWydruku() const;
    // The print preview prepared, not shown (nullptr without rows or when preparing failed).
    QPrintPreviewDialog *UtworzPodglad(QWidget *parent = nullptr);
    // The layout file and the window's folders.
    QString PlikUkladu() const;
    const QString &Folder() const { return m_folder; }
    QString FolderLogu() const;

    // Replaceable for tests and connected at start-up.
    // The farm picker in its several-vehicles mode with the chosen ones marked; the new choice,
    // or nothing when it was not confirmed.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    std::function<void(const EV_RaportOgolny::TZadanie &, const std::function<void()> &)>
            ZlecPobranie;
    // The fields of the area table by id (the run's step 5); empty: no fields.
    std::function<std::map<std::int32_t, TPoleZestawienia>()> WczytajPola;
    // The stays of one vehicle over the period after the split and the drops (steps 10.1 to
    // 10.7); by default from the cached events through the farm summariser.
    std::function<std::vector<std::unique_ptr<TRekRolObszary>>(TPojazdRekZestawienia &, TDateTime od,
                                                               TDateTime doKonca)>
            PobytyPojazdu;
    // The coverage exchange over the sorted rows: its status (200 answered, 201, 212, 213
    // nothing to send, 0 cancelled, others) and the joined answers: the coverage request shared
    // with the machine-operation report; replaceable for tests.
    std::function<int(const std::vector<TRekRolObszary *> &wiersze, TDateTime od,
                      TDateTime doKonca, bool zeroweDystanse, QByteArray &odpowiedz)>
            LiczPokrycie;
    // The fuel invoices from (start - 10 days) to the end: the status of the import and the
    // invoices of every vehicle of the base.
    std::function<int(TDateTime od, TDateTime doKonca,
                      std::vector<Qarn_EV_RolnZestawienie::TFakturaKosztu> &)>
            PobierzFaktury;
    // The price list of the farm fuel prices (the price in force on a day, empty list: none).
    std::function<std::optional<std::function<double(TDateTime)>>()> CennikPaliwa;
    // The skipped-vehicle alert (caption and text).
    std::function<void(const QString &, const QString &)> PokazAlert;
    std::function<void(QPrintPreviewDialog &)> PokazPodglad;
    std::function<QString(int tryb)> WybierzSzablon;

    TOQarn_EV_RolnZestawienie_Opcje *Opcje() const { return m_opcje; }
    velmo::pivot::PivotEngine &Silnik() { return *m_silnik; }
    velmo::pivot::PivotModel *Model() const { return m_model; }
    velmo::pivot::PivotView *Siatka() const { return m_siatka; }
    velmo::pivot::PivotFieldChooser *WyborPol() const { return m_wyborPol; }
    const TMaszynyRoln_DataSource &Zrodlo() const { return *m_zrodlo; }
    const QStringList &Pominiete() const { return m_pominiete; }
    int LiczbaUruchomien() const { return m_uruchomienia; }

    QLineEdit *ePojazd = nullptr;
    QCheckBox *cbPrzelicz = nullptr, *cbPominCache = nullptr, *cbIgnorujBraki = nullptr;
    QPushButton *bWyznacz = nullptr, *OpcjeBtn = nullptr, *btnEdytorKomponentow = nullptr;
    QPushButton *cxbbKopiujWstawDaty = nullptr;
    QPushButton *WybierzWyswKolumnyBtn = nullptr, *OdczytajOpcSzablonBtn = nullptr,
                *ZapiszOpcSzablonBtn = nullptr, *EksportExcelBtn = nullptr,
                *ExportPDFBtn = nullptr, *WydrukBezpBtn = nullptr;
    QWidget *Panel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void koniecBiegu(bool pelny);
    bool przerwano() const;
    void krok(int kroki, const QString &opis);
    void policzKoszty(const std::vector<TRekRolObszary *> &wiersze);
    std::vector<std::unique_ptr<TRekRolObszary>> pobytyZeZdarzen(TPojazdRekZestawienia &p, TDateTime od,
                                                                 TDateTime doKonca);
    void ulozWyborPol();

    QString m_folder;
    velmo::HttpConnection *m_http = nullptr;
    QHBoxLayout *m_wierszPanelu = nullptr; // the panel's first row (the boxes and "Wyznacz" apart)
    TPolaOkresu *m_okres = nullptr;
    TOQarn_EV_RolnZestawienie_Opcje *m_opcje = nullptr;
    std::vector<std::unique_ptr<TPojazdRekZestawienia>> m_pojazdy;
    std::int32_t m_biezacyPojazd = 0;
    std::map<std::int32_t, TPoleZestawienia> m_pola;
    std::vector<TRekRolObszary *> m_wiersze;
    QStringList m_pominiete;
    int m_uruchomienia = 0;
    bool m_biegnie = false; // a run is under way: no second one
    std::unique_ptr<TOEV_Odczyt> m_odczyt;
    std::unique_ptr<TOQarn_BXML_KompRolnicze> m_przyrzady;
    std::unique_ptr<TMaszynyRoln_DataSource> m_zrodlo;
    std::unique_ptr<velmo::pivot::PivotEngine> m_silnik;
    Qarn_EV_RolnZestawieniePivot::Wyswietlanie m_wyswietlanie;
    velmo::pivot::PivotModel *m_model = nullptr;
    velmo::pivot::PivotView *m_siatka = nullptr;
    velmo::pivot::PivotFieldChooser *m_wyborPol = nullptr;
};

// The window of the command (made on first use and kept).
inline TOQarn_EV_RolnZestawienie *OQarn_EV_RolnZestawienie = nullptr;

// A small frameless alert at the bottom right of the work area: the caption in bold over the
// text; a click or a few seconds close it.
class TAlertPominietych : public QWidget
{
    Q_OBJECT
public:
    TAlertPominietych(const QString &podpis, const QString &tekst, QWidget *parent = nullptr);
    QLabel *Podpis = nullptr, *Tekst = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

namespace velmo {
// The window's factory under "TOQarn_EV_RolnZestawienie" (the command "Raporty.PolaIMaszyny").
void registerFieldsAndMachinesSummaryWindow();
} // namespace velmo
