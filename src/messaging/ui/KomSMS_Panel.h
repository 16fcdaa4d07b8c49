#pragma once

#include "messaging/KomSMS_Panel.h"
#include "messaging/KsiazkaSMS.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOKomSMSPanel_Opcje;
class TOKomSMS_MultiWys;
class QDialog;

// The lines of a grid of the SMS panel (the conversation or the received list) for its view;
// the panel's delegate draws them.
class TModelLiniiSMS : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelLiniiSMS(const std::vector<KomSMS::TRekEkran> &linie, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_linie(linie)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_linie.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    // After the lines changed.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    const KomSMS::TRekEkran *linia(int row) const
    {
        return row >= 0 && row < int(m_linie.size()) ? &m_linie[std::size_t(row)] : nullptr;
    }
    bool listaOdebranych = false; // the received list's columns (short time, name, text)

private:
    const std::vector<KomSMS::TRekEkran> &m_linie;
};

// "SMS kontakt": the dispatcher's SMS window. One per program, made on first use and shown
// again each time; closing only hides it. What it keeps, sends and polls is TKomSMS_PanelDane.
namespace KomSMS {
// The telephone of the driver chosen in the shared driver picker (his drivers-table record's) and
// of the vehicle chosen in the shared vehicle picker (its vehicles-table record's); nothing when
// none was chosen or the record is missing.
std::optional<QString> TelefonWybranegoKierowcy();
std::optional<QString> TelefonWybranegoPojazdu();
} // namespace KomSMS

class TOKomSMS_Panel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 22;
    static constexpr int kSzerokosc = 827, kWysokosc = 528;

    explicit TOKomSMS_Panel(QWidget *owner = nullptr);
    // Tests and the shot: the panel's data with the given services.
    TOKomSMS_Panel(QWidget *owner, TKomSMS_PanelDane::TUslugi uslugi);
    ~TOKomSMS_Panel() override;

    // Another window opens the panel for a telephone number: the number into the field, the
    // window shown; the lookup follows four ticks later.
    void OtworzDlaNumeru(const QString &telefon);

    // --- controls (the form's names) ---
    QLineEdit *eNrTel = nullptr;
    QLineEdit *eNazwa = nullptr;
    QToolButton *SpeedButton1 = nullptr; // "Wybierz kierowcę"
    QToolButton *SpeedButton2 = nullptr; // "Wybierz pojazd"
    QToolButton *SpeedButton3 = nullptr; // the received list on and off
    QLabel *Label2 = nullptr;            // the lookup's dots
    QLabel *Label4 = nullptr;            // characters left
    QPlainTextEdit *mTresc = nullptr;
    QPlainTextEdit *mOdp = nullptr;
    QPushButton *Button1 = nullptr;  // "Czyść"
    QPushButton *Button2 = nullptr;  // "Zamknij"
    QPushButton *Button3 = nullptr;  // "Wyślij"
    QPushButton *Button4 = nullptr;  // "Wybierz"
    QPushButton *Button5 = nullptr;  // "Zapisz"
    QPushButton *Button6 = nullptr;  // "Usuń"
    QPushButton *Button7 = nullptr;  // "Opcje"
    QPushButton *Button8 = nullptr;  // "GPS"
    QPushButton *Button9 = nullptr;  // "Raport"
    QPushButton *Button10 = nullptr; // "Wyślij grupowo"
    QPushButton *bCentralka = nullptr;
    QLabel *lKolejka = nullptr;
    QLabel *lok = nullptr;
    QLabel *lbad = nullptr;
    QTableView *Ekran = nullptr;
    QTreeWidget *tv = nullptr;
    QTableView *eListaSMS = nullptr;
    QTimer Timer1;
    TOKomSMSPanel_Opcje *Opcje = nullptr;

    // --- state ---
    std::unique_ptr<TKomSMS_PanelDane> Dane;
    TKsiazkaSMS KsiazkaTelefonow;
    std::vector<KomSMS::TRekEkran> Rozmowa;
    KomSMS::TDrzewoSMS Drzewo;
    TDateTime OstatnioOdebrany = 0, OstatnioWyslany = 0;
    int LicznikNumeru = 0, LicznikPisania = 0, LicznikDzwieku = 0;
    QString SzablonBiezacy;
    bool RozwinietoZDrzewa = false;

    // --- handlers ---
    void FormShow();
    void Timer1Timer();
    void OdswiezRozmowe();
    void ZbudujKsiazke(); // from the table folder's Pojazdy.xml and Kierowcy.xml
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Button9Click();    // "Raport": the SMS report of the number
    void Button10Click();   // "Wyślij grupowo": the group send, made once and kept
    void bCentralkaClick(); // the control-unit search: its code into the text, its number
    void PokazLicznikZnakow();
    void WyczyscAlarm();
    void FormResize();
    // The tree as the nodes hold it (the expanded state read back first); the messages of a
    // node only when it is open or was opened.
    void PokazDrzewo();

    // What the sender thread's recording call does, for tests without a thread.
    void ZapiszWyslanyDlaTestu(const QString &numer, const QString &tekst)
    {
        Dane->ZapiszWyslany(numer, tekst);
    }
    // Tests replace the sound and the window bar (the program's by default).
    std::function<void(const QString &plik)> OdtworzDzwiek;
    std::function<void(bool uwaga)> UwagaPrzycisku;
    // Shows the report and the search modally (their exec by default); tests answer them.
    std::function<void(QDialog *okno)> PokazModalnie;
    // The group-send window, once "Wyślij grupowo" made it.
    TOKomSMS_MultiWys *MultiWys = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zbuduj();
    void wybranoWiersz(int row);
    void otwartoWezel(QTreeWidgetItem *item);
    // The rows of a contact's messages under its node.
    void wypelnijWezel(QTreeWidgetItem *item, const TWezelSMS &w);
    void ustawNumer(const QString &numer); // fields filled by the panel: no lookup follows
    TModelLiniiSMS *m_rozmowa = nullptr;
    TModelLiniiSMS *m_odebrane = nullptr;
    bool m_pierwszeWypelnienie = true;
    bool m_ustawianie = false;
};
