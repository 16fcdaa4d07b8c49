#pragma once

#include "core/TColor.h"
#include "orders/Zlec24_KalTydz.h"
#include "planning/Zlec24_DefCykl.h"
#include "planning/Zlec24_Trasy.h"
#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class TOZlec24_DefCykl;
class TOZlec24_EdOpcje;
class TOZlec24_EdZlec;

// The arrow-shaped header of a day column with its label.
class TZlec24Naglowek : public QWidget
{
    Q_OBJECT
public:
    explicit TZlec24Naglowek(QWidget *parent = nullptr);
    void Ustaw(const QString &tekst, TZlec24KalTydz::TKolory kolory, velmo::TColor kolorTekstu);
    QString Tekst() const { return m_tekst; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_tekst;
    TZlec24KalTydz::TKolory m_kolory;
    velmo::TColor m_kolorTekstu = 0xFFFFFF;
};

// One slot of a column: a gradient with three lines of text.
class TZlec24Slot : public QWidget
{
    Q_OBJECT
public:
    TZlec24Slot(int numer, QWidget *parent = nullptr);
    void Ustaw(const TZlec24KalTydz::TSlot &slot, bool zaznaczony);
    const TZlec24KalTydz::TSlot &Slot() const { return m_slot; }
    int Numer() const { return m_numer; }

Q_SIGNALS:
    void wybrany(int numer);
    void dwuklik(int numer);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_numer;
    TZlec24KalTydz::TSlot m_slot;
    TZlec24KalTydz::TKolory m_kolory;
};

// The list lines "vehicle|number": the vehicle 1 pixel and the number 100 pixels from the left.
class TZlec24ListaDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {231, 13};
    }
};

// One day column, built in code from this one widget: background, header, seven slots, "Lista:"
// and the list of all the day's orders.
class TZlec24Kolumna : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSzerokosc = 241, kWysokosc = 568, kKrok = 245;
    TZlec24Kolumna(int kolumna, QWidget *parent = nullptr);
    void UstawTlo(TZlec24KalTydz::TKolory kolory);
    int Kolumna() const { return m_kolumna; }

    TZlec24Naglowek *gPNNap = nullptr;
    std::array<TZlec24Slot *, TZlec24KalTydz::kSloty> Sloty{};
    QLabel *pnLLista = nullptr;
    QListWidget *ListaPN = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_kolumna;
    TZlec24KalTydz::TKolory m_tlo;
};

// "Zlecenia dobowe - widok tygodnia": one week of the daily orders table in seven day columns.
// Modal; the main window creates it, runs it and frees it.
class TOZlec24_KalTydz : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_KalTydz(QWidget *parent = nullptr, const QString &folderTabel = QString());
    ~TOZlec24_KalTydz() override;

    // The order editor: "Zlecenie" (none set), or the installed function (tests); true after
    // "OK".
    static inline std::function<bool(TOZlec24_KalTydz &, TRekBXML_Zlec24_Zlec &, bool nowe)>
            EdytorZlecenia;
    // "Zlecenie" on the order, modally; true after "OK".
    bool OtworzEdytor(TRekBXML_Zlec24_Zlec &z);
    // How "Zlecenie" is shown: modally (none set), or by tests.
    std::function<void(TOZlec24_EdZlec &)> PokazEdytor;

    // The windows of the route commands: the text prompt, the route picker and the route editor
    // by default; tests replace them.
    TZlec24OknaTras OknaTras;
    TZlec24Trasy Trasy();
    // The route editor on a route of `tabela`; after "OK" the table is saved and the orders using
    // the route are offered its points. Also the order editor's "Edytuj".
    bool EdytujTrase(TRekBXML_Zlec24_Trasa &trasa, TOBXML_Zlec24_Trasy &tabela);
    void Button1Click();  // "Nowa trasa"
    void Button2Click();  // "Edycja tras"
    void Button3Click();  // "Usuń trasę"
    void Button10Click(); // "Nowa trasa na podstawie istniejącej"
    void Button14Click(); // "Import tras"

    TZlec24KalTydz &Logika() { return m_logika; }
    TOBXML_Zlec24_Zlec &Tabela() { return *m_tabela; }
    const std::vector<TRekSublicencja> &Sublicencje() const { return m_sublicencje; }

    // The options window, made with this one; its tick and interval are read at every showing
    // and before every automatic export.
    TOZlec24_EdOpcje *Opcje = nullptr;
    bool AutoSyn = false;
    int Interwal = 15;
    void CzytajOpcje();

    void FormShow();
    void PrzygotujRok();
    void OdswiezTydzien();
    void OdswiezDzien(int kolumna);
    void WybierzSlot(int kolumna, int slot);
    void DwuklikSlotu(int kolumna, int slot);
    void KlikListy(int kolumna, int wiersz);
    // the wheel: +1 a line down, -1 up
    void Kolko(int kierunek);

    bool DodajZlecenie(int kolumna);
    bool NoweZlecenie(TDateTime data);
    bool EdytujZlecenie(TRekBXML_Zlec24_Zlec &z);
    void UsunZlecenie();
    void ePojazdClick();
    void Button5Click();  // week back
    void Button6Click();  // week forward
    void Button7Click();  // year back
    void Button8Click();  // year forward
    void Button11Click(); // the realisation check
    void Button12Click(); // the options
    void Button4Click();  // synchronisation
    // the popup's enabling rules
    void UstawMenu();

    // "Utwórz cykliczne zlecenia na podstawie wybranego": refused for a copy of a cycle; else
    // the dialog, the cycle after "OK" with a count above 0, and after either button the table
    // sorted and saved, the year rebuilt and the week redrawn.
    void mCykliczneClick();
    // How the cycle dialog is shown: modally (none set), or by tests.
    std::function<void(TOZlec24_DefCykl &)> PokazDefCykl;
    // The cycle of the order: n days (1), weeks (2) or every month (3) to the end of the shown
    // year; the number of copies made.
    int UtworzCykl(TRekBXML_Zlec24_Zlec &z, int n, int jednostka);
    TRekBXML_Zlec24_Zlec *UtworzKopieCykliczna(TDateTime data, int k,
                                               const TRekBXML_Zlec24_Zlec &z);
    // The copied orders: "Kopiuj zlecenie", "Kopiuj wszystkie zlecenia z dnia" and "Wstaw
    // skopiowane" on the selected slot and column.
    void KopiujDoSchowka(const TRekBXML_Zlec24_Zlec &z);
    void WyczyscSchowek();
    void WstawZeSchowka(TDateTime data);
    void mKopiujClick();
    void mKopiujDzienClick();
    void mWstawClick();
    const Zlec24_DefCykl::TSchowek &Schowek() const { return m_schowek; }

    // The vehicle picker: the chosen serials from the ones marked, none when cancelled.
    std::function<std::optional<std::set<std::int32_t>>(const std::set<std::int32_t> &)>
            WybierzPojazdy;
    // today (tests and shots set it)
    std::function<TDateTime()> Dzis;

    int WybranaKolumna = 0; // 0: none
    int WybranySlot = 0;
    TRekBXML_Zlec24_Zlec *ZlecenieSlotu() const;

    QLineEdit *ePojazd = nullptr, *eRok = nullptr, *Edit1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr,
                *Button14 = nullptr, *BitBtn7 = nullptr;
    QScrollArea *SB1 = nullptr;
    std::array<TZlec24Kolumna *, TZlec24KalTydz::kKolumny> Kolumny{};
    QMenu *Menu = nullptr;
    QAction *mEdytuj = nullptr, *mDodaj = nullptr, *mUsun = nullptr, *mKopiuj = nullptr,
            *mKopiujDzien = nullptr, *mWstaw = nullptr, *mCykliczne = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void budujKontrolki();
    void ulozDol();
    TDateTime dzis() const;
    void zapiszIEksportuj(TRekBXML_Zlec24_Zlec &z);

    // the order open in the editor and its stored form (see TZlec24Trasy::Edytowane)
    TRekBXML_Zlec24_Zlec *m_edytowane = nullptr;
    TRekBXML_Zlec24_Zlec m_edytowaneZapisane;
    TZlec24KalTydz m_logika;
    Zlec24_DefCykl::TSchowek m_schowek;
    std::unique_ptr<TOBXML_Zlec24_Zlec> m_tabela;
    std::vector<TRekSublicencja> m_sublicencje;
    bool m_sublicencjeGotowe = false;
    bool m_cosZaznaczono = false;
    bool m_zajety = false;
};

namespace velmo {
// The factory of the command table ("Zlecenia dobowe").
void registerDailyOrdersWeekWindow();
} // namespace velmo
