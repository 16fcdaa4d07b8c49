#pragma once

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>

#include <utility>
#include <vector>

class QLabel;
class QSplitter;
class QTableWidget;
class TOQarn_EV_RaportOgRolnictwo;
namespace velmo {
class ReportGridView;
}

// The popup window behind the button cells of the machine-operation report's lists: the row the
// button belongs to, one line per shown column with its caption and its text (so a long row of
// "Dzienne" can be read at a glance). One window serves every list; it is filled anew each time
// it opens and closes on a click outside it or on Escape.
class TOknoPopupKomorki : public QFrame
{
    Q_OBJECT
public:
    explicit TOknoPopupKomorki(QWidget *parent = nullptr);

    // The title (the row's first text, or the list's name when that is empty) and the lines
    // (caption, text).
    void Wypelnij(const QString &tytul, const std::vector<std::pair<QString, QString>> &linie);
    QString Tytul() const;
    // The lines as shown.
    std::vector<std::pair<QString, QString>> Linie() const;
    // Opens under the given global point, kept on the screen.
    void PokazPod(const QPoint &globalny);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_tytul;
    QTableWidget *m_linie;
};

// The cells of the report's lists that are a label, or a popup button where the text is one
// blank, and the splitters of "Podsumowanie".
//
// Cells: the input name ("Wejście") of the input lines, "Jazda dobowa" of "Dzienne", the driving
// time of "Okresowe", "Sumy" and "Komunikator", and "Adres" of "Obszary" show their text as a
// label (the list's own drawing); on a top-level row (an input line, not an implement row; a
// field or a field summary of "Obszary", not a stay or its figures) whose text is exactly one
// blank the cell shows the style module's popup button (picture 0 of its 16-pixel list), and a
// click on it opens the popup window with that row.
//
// Splitters: the page's splitters cannot close a list; moving either of them gives the keyboard
// focus to the input lines. The panels sit in the splitters, so the details keep reaching the
// panel beside them after every move: there is no width to set or to keep.
class TKomorkiRaportuRolnictwa : public QObject
{
    Q_OBJECT
public:
    explicit TKomorkiRaportuRolnictwa(TOQarn_EV_RaportOgRolnictwo *okno);

    // The column (model column of the list) with the label and the button, -1 for a list without.
    static int KolumnaPrzycisku(int lista);
    // Whether model row `wiersz` of a list is a top-level row.
    bool WierszNadrzedny(int lista, int wiersz) const;
    // Whether the cell of model row `wiersz` in the list's button column shows the button.
    bool PokazujePrzycisk(int lista, int wiersz) const;
    // The popup filled with model row `wiersz` of the list and opened under `globalny`; false
    // (nothing opened) when the row does not show the button.
    bool OtworzPopup(int lista, int wiersz, const QPoint &globalny);
    // The lines the popup shows for a row: every shown column after the first (which is the
    // title) with a text that is not blank.
    std::vector<std::pair<QString, QString>> LiniePopupu(int lista, int wiersz) const;
    TOknoPopupKomorki *Popup() const { return m_popup; }

    // The two splitters of "Podsumowanie" (side by side, and the input lines over the details).
    QSplitter *PodzialPoziomy() const { return m_poziomy; }
    QSplitter *PodzialPionowy() const { return m_pionowy; }
    // A splitter was moved: the input lines take the focus.
    void PrzesunietoPodzial();

private:
    void ustawPodzialy();

    TOQarn_EV_RaportOgRolnictwo *m_okno;
    QPointer<TOknoPopupKomorki> m_popup;
    QSplitter *m_poziomy = nullptr, *m_pionowy = nullptr;
};

// The delegate of a button column: the list's own delegate paints every cell; on the cells that
// show the button, the button is drawn over it and a left click on it opens the popup.
class TDelegatPrzyciskuKomorki : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TDelegatPrzyciskuKomorki(TKomorkiRaportuRolnictwa *komorki, int lista,
                             velmo::ReportGridView *siatka);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the button of a cell lies: at its right end, as high as the cell, at most 22 wide.
    static QRect ProstokatPrzycisku(const QRect &komorka);

private:
    bool przycisk(const QModelIndex &index) const;

    TKomorkiRaportuRolnictwa *m_komorki;
    int m_lista;
    velmo::ReportGridView *m_siatka;
    QPointer<QAbstractItemDelegate> m_wlasny; // the list's delegate, which paints the label
};
