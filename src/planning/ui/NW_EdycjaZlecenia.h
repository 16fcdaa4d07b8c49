#pragma once

#include "maps/NW_MapaGoogle.h"
#include "planning/NW_EdycjaZleceniaEtapy.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "tracking/NW_OknaZewnetrzne.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimeEdit;
class QToolButton;
class QWebEngineView;
class TNW_EdycjaZleceniaAlarmy;
class TNW_EdycjaZleceniaMapy;
class TOXMLDataBin;

namespace velmo {
class TLM_TimeAxis;
}

// "Edycja zlecenia": the dispatcher composes an order for one vehicle (its stages, vehicle and
// driver, notification addresses, attachments, alarms), keeps unsent orders as drafts and stores
// the order in the remote file store. One instance for the program, owned by the main window and
// kept after closing; the tracking window reaches it through the program's hooks
// (installOrderEditorHooks), which hand it the routes planned on the tracking map.
class TONW_EdycjaZlecenia : public QWidget, public velmo::sledzenie::IEdytorZlecenia
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 52;

    // Without page hosts the map panes stay blank and scripts are dropped; tests give recording
    // ones. Without a store the window stores through the program's connection.
    explicit TONW_EdycjaZlecenia(QWidget *owner = nullptr,
                                 std::unique_ptr<TExternalContainer> mostMapy = {},
                                 std::unique_ptr<TExternalContainer> mostMapyEtapow = {},
                                 TNW_EdycjaZleceniaLogika::Uslugi uslugi = {},
                                 TMagazynZlecen *magazyn = nullptr);
    ~TONW_EdycjaZlecenia() override;

    // The one editor of the program, null when none exists.
    static TONW_EdycjaZlecenia *Instancja();

    TNW_EdycjaZleceniaLogika &Logika() { return *m_logika; }
    TExternalContainer &MostMapy() { return *m_mostMapy; }
    TExternalContainer &MostMapyEtapow() { return *m_mostMapyEtapow; }
    // The door and temperature alarms of the stages (their controls below).
    TNW_EdycjaZleceniaAlarmy &Alarmy() { return *m_alarmy; }

    // --- operations of the other parts of the editor ---
    void NoweZlecenie(bool usunEtapy) { m_logika->NoweZlecenie(usunEtapy); }
    void PokazZlecenie() { m_logika->PokazZlecenie(); }
    void OtworzNiewyslane(int indeks) { m_logika->OtworzNiewyslane(indeks); }
    void ZapiszNiewyslane() { m_logika->ZapiszNiewyslane(); }
    void UstawPojazd(std::int32_t pojazd) { m_logika->UstawPojazd(pojazd); }
    bool ZapiszZlecenie() { return m_logika->ZapiszZlecenie(); }
    bool ZapiszPodglad() { return m_logika->ZapiszPodglad(); }
    bool UstawDzienIZapisz() { return m_logika->UstawDzienIZapisz(); }
    void ZmienPojazdWPlikach(std::int32_t stary, std::int32_t nowy)
    {
        m_logika->ZmienPojazdWPlikach(stary, nowy);
    }
    void WybierzPojazd();
    void WybierzKierowce();
    void WlaczEdycje(bool on);
    void OdswiezStroneEtapow();
    void RysujOsCzasu();
    // The order map page reported "mapInitialized" (the page's callback calls it).
    void MapaZainicjowana() { m_logika->MapaZainicjowana(); }

    // --- the tracking window's hand-over (IEdytorZlecenia) ---
    void OdlozIWyczysc() override { m_logika->OdlozIWyczysc(); }
    void ZacznijOdNowego() override { m_logika->NoweZleceniePrzyGotowosci = true; }
    int RodzajMapy() const override { return m_logika->RodzajMapy; }
    void UstawRodzajMapy(int rodzaj) override;
    void UstawSzablonPTV(const QString &nazwa) override;
    void UstawOptymalizacjePTV(std::int32_t wartosc) override;
    void PierwszaStrona() override;
    // a route to one destination: the path before the page's "@" and the text after it
    void NoweZlecenieZTrasy(const QByteArray &trasa, const QByteArray &tekst, std::int32_t dystans,
                            std::int32_t czas, std::int32_t kierowca, std::int32_t pojazd,
                            double szer, double dl) override;
    // a route with stages: "lat,lon,minutes;..." and the stages' point indexes "i;j;..."
    void TrasaZlecenia(const QByteArray &punkty, const QByteArray &etapy, const QString &szablon,
                       std::int32_t kierowca, std::int32_t pojazd, std::int32_t czas,
                       std::int32_t dystans) override;
    void Pokaz() override;

    // --- handlers ---
    void FormShow();
    void FormResize();
    void EditPanelResize();
    void NewCommisionBtnClick() { m_logika->NoweClick(); }
    void NotSentComboBoxClick(int indeks) { m_logika->NiewyslaneClick(indeks); }
    void CommisionPageControlChange(int strona);
    void SaveBtnClick() { m_logika->Zapisz(); }
    void LoadTemplateBtnClick();
    void SaveTemplateBtnClick();

    // --- stage editing (NW_EdycjaZleceniaEtapyOkno.cpp) ---
    TNW_EdycjaZleceniaEtapy &Etapy() { return *m_etapy; }
    void AddStageBtnClick();
    void ActivityComboBoxClick() { AddStageBtnClick(); }
    void ListRemoveStageBarBtnClick();
    void ActivityGridTableViewFocusedRecordChanged(int wiersz);
    void ActivityGridTableViewStartDrag();
    // Whether the row under the pointer (-1: no data cell) takes the drop.
    bool ActivityGridTableViewDragOver(int wiersz);
    void ActivityGridTableViewDragDrop(int wiersz);
    void SaveStageBtnClick();
    void AddressComboBoxKeyPress(int klawisz);
    void AddEmailBtnClick();
    void AddSMSBtnClick();
    void RemoveEmailBtnClick();
    void RemoveSMSBtnClick();
    void EmailListBoxClick();
    void SMSListBoxClick();
    void AddAttachementBtnClick();
    void RemoveAttachmentBtnClick();
    void FileRemoveFileBarBtnClick() { RemoveAttachmentBtnClick(); }
    void LoadTextTemplateBtnClick();
    void SaveTextTemplateBtnClick();
    void WczytajKlientow();
    // What the stage controls hold now.
    velmo::zlecenia::TPolaEtapu PolaEtapu() const;

    // --- controls (names from the form) ---
    QTabWidget *CommisionPageControl = nullptr;
    QWidget *NewCommisionPage = nullptr;
    QWidget *StagesPage = nullptr;
    QSplitter *MainSplitter = nullptr;
    QFrame *WebBrowser = nullptr;
    QScrollArea *EditScrollBox = nullptr;
    QWidget *EditPanel = nullptr;
    // the left column of the editing panel
    QComboBox *ActivityLComboBox = nullptr;
    QToolButton *AddStageBtn = nullptr;
    QTableView *ActivityGrid = nullptr;
    QLabel *CommNameLbl = nullptr;
    QLineEdit *CommNameTxt = nullptr;
    QGroupBox *VehicleGroup = nullptr;
    QLineEdit *VehicleTextEdit = nullptr;
    QLabel *TrailerLbl = nullptr;
    QGroupBox *DriverGroup = nullptr;
    QLineEdit *DriverTextEdit = nullptr;
    QLabel *NotSentLbl = nullptr;
    QComboBox *NotSentComboBox = nullptr;
    QPushButton *NewCommisionBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *SendBtn = nullptr;
    QToolButton *LoadTemplateBtn = nullptr;
    QToolButton *SaveTemplateBtn = nullptr;
    QToolButton *MapBtn = nullptr;
    QAction *ptvMapMit = nullptr;
    QAction *GoogleMapMit = nullptr;
    QPushButton *SaveStageBtn = nullptr; // hidden
    // the right column
    QGroupBox *MsgGroup = nullptr;
    QLabel *TitleLbl = nullptr;
    QComboBox *TitleComboBox = nullptr;
    QToolButton *LoadTextTemplateBtn = nullptr;
    QToolButton *SaveTextTemplateBtn = nullptr;
    QPlainTextEdit *MsgMemo = nullptr;
    QGroupBox *AddressGroup = nullptr;
    QLabel *AddressLbl = nullptr;
    QComboBox *AddressComboBox = nullptr;
    QLabel *ClientLbl = nullptr;
    QComboBox *ClientComboBox = nullptr;
    QGroupBox *ArrivalGroup = nullptr;
    QDateEdit *ArrivalDateEdit = nullptr;
    QTimeEdit *ArrivalTimeEdit = nullptr;
    QTimeEdit *ToleranceTimeEdit = nullptr;
    QGroupBox *NotifyGroup = nullptr;
    QComboBox *EmailComboBox = nullptr;
    QToolButton *AddEmailBtn = nullptr;
    QToolButton *RemoveEmailBtn = nullptr;
    QListWidget *EmailListBox = nullptr;
    QComboBox *PhoneNoComboBox = nullptr;
    QToolButton *AddSMSBtn = nullptr;
    QToolButton *RemoveSMSBtn = nullptr;
    QListWidget *SMSListBox = nullptr;
    QGroupBox *AttachmentsGroup = nullptr;
    QListWidget *AttachmentsList = nullptr;
    QToolButton *AddAttachementBtn = nullptr;
    QToolButton *RemoveAttachmentBtn = nullptr;
    QGroupBox *InputAlarmsGroup = nullptr;
    QCheckBox *OpenDoorAlarmChk = nullptr;
    QGroupBox *TempAlarmsGroup = nullptr;
    QCheckBox *GlobalTempAlarmsChk = nullptr;
    QSpinBox *GlobalMinTempSE = nullptr;
    QSpinBox *GlobalMaxTempSE = nullptr;
    struct WierszTemperatury
    {
        QLabel *NameLbl = nullptr;
        QCheckBox *Chk = nullptr;
        QLabel *MinLbl = nullptr;
        QSpinBox *MinSE = nullptr;
        QLabel *MaxLbl = nullptr;
        QSpinBox *MaxSE = nullptr;
    };
    std::array<WierszTemperatury, 6> Temperatury{};
    QPushButton *SaveTempAlarmsBtn = nullptr;
    QPushButton *ClearTempAlarmsBtn = nullptr;
    // the "Etapy" page
    QSplitter *StagesSplitter = nullptr;
    QWidget *StagesLeftPanel = nullptr;
    QTableView *StagesGrid = nullptr;
    QSplitter *RightPanel = nullptr;
    QFrame *StageWebBrowser = nullptr;
    QWidget *TimePanel = nullptr;
    velmo::TLM_TimeAxis *OsCzasu = nullptr;

    // --- the web maps (NW_EdycjaZleceniaMapyOkno.cpp) ---
    // The program's window: both map panes are browsers of the web map pages.
    static TONW_EdycjaZlecenia *ZMapami(QWidget *owner = nullptr,
                                        TNW_EdycjaZleceniaLogika::Uslugi uslugi = {},
                                        TMagazynZlecen *magazyn = nullptr);
    TNW_EdycjaZleceniaMapy &Mapy();
    QWebEngineView *MapaWeb = nullptr;       // in WebBrowser, with ZMapami
    QWebEngineView *MapaEtapowWeb = nullptr; // in StageWebBrowser, with ZMapami

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void budujStroneZlecenia();
    void budujKolumneLewa();
    void budujKolumnePrawa();
    void budujStroneEtapow();
    void podlaczWidok();
    // The order-template dialog in load (0) or save (1) mode: the chosen file, empty when none.
    QString wybierzSzablon(int tryb);
    // the maps' part of the window: what they show in the controls, the "Mapa" menu; the
    // browsers in the map panes
    void podlaczMapy();
    void osadzPrzegladarki(QWebEngineView *mapa, QWebEngineView *etapy);

    std::unique_ptr<TOXMLDataBin> m_bin;
    std::unique_ptr<TMagazynZlecen> m_magazynWlasny;
    std::unique_ptr<TExternalContainer> m_mostMapy;
    std::unique_ptr<TExternalContainer> m_mostMapyEtapow;
    std::unique_ptr<TNW_EdycjaZleceniaLogika> m_logika;
    std::unique_ptr<TNW_EdycjaZleceniaAlarmy> m_alarmy;
    std::unique_ptr<TCommisionDataSource> m_zrodloEtapow;
    std::unique_ptr<TCommisionDataSource> m_zrodloListyEtapow;
    bool m_pokazane = false;
    // stage editing
    void podlaczEtapy();
    std::unique_ptr<TNW_EdycjaZleceniaEtapy> m_etapy;
};

namespace velmo {
// The window of the command "Edycja.Zlecenia" (class TONW_EdycjaZlecenia).
void registerOrderEditorWindow();
// The tracking window's hooks over the one editor: the existing one, a new one from `nowy` (by
// default the main window's, as its command makes it) and freeing it.
void installOrderEditorHooks(std::function<TONW_EdycjaZlecenia *()> nowy = {});
} // namespace velmo
