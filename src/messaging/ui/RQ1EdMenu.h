#pragma once

#include "messaging/RQ1Menu.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;

// A plain bar gauge: a sunken frame, the bar's share of the range and "value / maximum" on it.
// The value may lie outside the range (the bar is then empty or full; the text tells the truth).
class TWskaznikRQ1 : public QWidget
{
    Q_OBJECT
public:
    explicit TWskaznikRQ1(QWidget *parent = nullptr);
    void UstawZakres(int min, int max);
    void UstawWartosc(int wartosc);
    int Wartosc() const { return m_wartosc; }
    int Maksimum() const { return m_max; }
    QString Tekst() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_wartosc = 0;
};

class TORQ1EDMenu;

// The grid's rows: one per menu row, at least one (the grid has a header and one row more than
// the list). Editing goes through the window at every change, not through setData.
class TModelMenuRQ1 : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelMenuRQ1(TORQ1EDMenu &okno);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void Przelicz();
    void Odswiez();

private:
    TORQ1EDMenu &m_okno;
};

// The painting of the menu grid and its cell editors, which store into the row at every change.
class TRysowanieMenuRQ1 : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TRysowanieMenuRQ1(TORQ1EDMenu &okno);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    TORQ1EDMenu &m_okno;
};

// "Typ wiersza": the row's type by radio buttons.
class TOEDMenuTypWiersza : public QDialog
{
    Q_OBJECT
public:
    explicit TOEDMenuTypWiersza(std::uint8_t typ, QWidget *parent = nullptr);
    int Rodzaj() const;          // 1..5 as chosen
    QRadioButton *rbTyp[5] = {}; // label, jump, state, text, number (the dialog's order)
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
};

// "Parametry wiersza" of a number or text row: the starred field.
class TOEDMenuParamWierszaED : public QDialog
{
    Q_OBJECT
public:
    explicit TOEDMenuParamWierszaED(std::uint8_t typ, QWidget *parent = nullptr);
    std::uint8_t Typ() const; // the byte given with bit 4 as the box says
    QCheckBox *cbGwiazdki = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    std::uint8_t m_typ;
};

// "Parametry wiersza" of other rows: the letter case and blinking.
class TOEDMenuParamWiersz : public QDialog
{
    Q_OBJECT
public:
    explicit TOEDMenuParamWiersz(std::uint8_t typ, QWidget *parent = nullptr);
    std::uint8_t Typ() const; // the byte given with bits 4 to 6 as the buttons say
    QRadioButton *rbPierwszaDuza = nullptr;
    QRadioButton *rbDuze = nullptr;
    QRadioButton *rbMale = nullptr;
    QRadioButton *rbMigajacy = nullptr;
    QRadioButton *rbStandardowy = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    std::uint8_t m_typ;
};

// "Komunikator: Edycja menu": the RQ1 terminal's menu written row by row, checked, kept in a menu
// file, and tried on the simulator. Opened modally by the main window, made and freed each time.
class TORQ1EDMenu : public QDialog
{
    Q_OBJECT
public:
    enum Kolumna { kID, kTyp, kTekst, kAkcja, kRodzic, kKolumn };

    explicit TORQ1EDMenu(QWidget *parent = nullptr);
    ~TORQ1EDMenu() override;

    // Opens the simulator over a menu image (at most 6400 bytes); filled by the program's start
    // (or a test). Empty: a placeholder message tells that the simulator is not available.
    static std::function<void(QWidget *owner, const QByteArray &obraz)> &OtworzSymulator();

    TMenuRQ1 Menu;
    int Odliczanie = 0;        // the edit countdown (0, 1 or 2) that delays the checks
    QString TekstPrzyOtwarciu; // the edited cell's text when its editor opened

    QTableView *Ekran = nullptr;
    TModelMenuRQ1 *Model = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bWstaw = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bCzysc = nullptr;
    QPushButton *bZamknij = nullptr;
    QPushButton *bZastosuj = nullptr;
    QPushButton *bSymulator = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bOdczytaj = nullptr;
    QPushButton *bInterpretacja = nullptr;
    QToolButton *bPomoc = nullptr;
    TWskaznikRQ1 *pb = nullptr;
    QMenu *Popup = nullptr;
    QTimer *Zegar = nullptr;

    // The text of a cell of a list row (0-based), also the cell editor's starting text.
    QString TekstKomorki(int wiersz, int kolumna) const;
    // A type typed into the type column: a non-zero number is the whole byte, else a word.
    static std::uint8_t TypZTekstu(const QString &tekst);
    // The number made of the decimal digits among the first 20 characters (0 when none).
    static std::int32_t LiczbaZCyfr(const QString &tekst);

    // A cell's edited text into the row (as the cell editor calls it at every change).
    void ZmianaKomorki(int wiersz, int kolumna, const QString &tekst);
    void OtwarcieEdytora(int wiersz, int kolumna);

    void UstawLiczbeWierszy();
    void Sprawdz(); // the checks and the gauge
    void NumerujStrony();
    void Takt(); // one tick of the 500 ms timer

    // Every reference to an old ID moved to the new one, then the row itself.
    void PrzepnijOdwolania(int wiersz, std::uint16_t noweID);

    // The commands, as the buttons and the popup run them.
    void DodajWiersz();
    void WstawWiersz();
    void UsunWiersz();
    void Czysc();
    void Zapisz();
    void Odczytaj();
    void Symulator();
    void Interpretacja();
    void Pomoc();
    void ZmienID();
    void PrzesunID();
    void TypWiersza();
    void ParametryWiersza();

    int WybranyWiersz() const; // the selected list row, -1 when none is a row

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int r) override;

private:
    void zmiana(); // repaint and "Zastosuj" after a command changed rows
};

// Makes the window the command "Edycja.KomunikatorMenu" opens.
void registerRQ1MenuEditorWindow();
