#pragma once

#include "fleet/SENT_PanelDefLogika.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class TOWProwadzTekstCB;
class TWprowadzDate;
class TSENTModelListy;

// "Dane integrowanego pojazdu": one vehicle's SENT settings.
class TOSENT_DanePoj : public QDialog
{
    Q_OBJECT
public:
    // `maile`: the e-mails the combo offers; `adresy`: the addresses "Dodaj" offers
    TOSENT_DanePoj(const TRekPojazdSENT &p, const QStringList &maile, const QStringList &adresy,
                   QWidget *parent = nullptr);

    // shows the combo text dialog of "Dodaj" modally; replaceable in tests
    std::function<void(TOWProwadzTekstCB &)> PokazWprowadzanie;

    QLineEdit *eNazwa = nullptr, *eRejestracja = nullptr, *eIdTech = nullptr, *eIdBiz = nullptr;
    QPushButton *bSchowekRej = nullptr, *bSchowekTech = nullptr, *bSchowekBiz = nullptr;
    TWprowadzDate *eOd = nullptr, *eDo = nullptr;
    QComboBox *cbMail = nullptr;
    QListWidget *lbPowiadomienia = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bOK = nullptr, *bAnuluj = nullptr;

    void bDodajClick();
    void bUsunClick();
    void bOKClick();
    // the dialog's values (after OK the addresses joined, each followed by ";")
    TRekPojazdSENT Wynik() const { return m_wynik; }

private:
    TRekPojazdSENT m_wynik;
    QStringList m_adresy;
};

// "SENT integracja": every vehicle with its SENT settings as the server holds them; a double
// click edits one in "Dane integrowanego pojazdu", which is sent at once.
class TOSENT_PanelDef : public QWidget
{
    Q_OBJECT
public:
    explicit TOSENT_PanelDef(QWidget *parent = nullptr);
    ~TOSENT_PanelDef() override;

    TSENT_PanelDefLogika Logika;
    // shows the dialog modally and tells whether it was closed with OK; replaceable in tests
    std::function<bool(TOSENT_DanePoj &)> PokazDialog;

    QTableView *Siatka = nullptr;
    QLineEdit *eWyszukaj = nullptr;
    QTimer Timer1;
    int Odliczanie = 0;

    void FormShow();
    void KliknietoNaglowek(int kolumna);
    void Timer1Timer();
    void Edytuj(int wiersz);
    int WybranyWiersz() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TSENTModelListy *m_model = nullptr;
};

namespace velmo {
// The factory of "SENT - integracja" (one window, owned by the main window).
void registerSentPanelWindow();
} // namespace velmo
