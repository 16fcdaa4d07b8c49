#pragma once

#include "shell/WyborZListy.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;

// "Wybierz": picks one line of a list that the caller fills; typing part of a line into the
// filter selects the first line holding it. The result flag is set only when a line was
// selected and confirmed ("OK", Enter in the filter, a double click).
class TOWyborZListy : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborZListy(QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    int Wynik = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void potwierdz();
};

// The draw grid of the multiple choice: one row per item, picked rows white on RGB(150,150,200),
// the current row yellow on blue, the others on RGB(220,220,255).
class TMultiChoiceGrid : public QWidget
{
    Q_OBJECT
public:
    TMultiChoiceGrid(velmo::MultiChoiceList &list, QWidget *parent = nullptr);
    int rowHeight() const;
    int rowAt(int y) const;
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void sync(); // after the list changed: size and repaint
    QSize sizeHint() const override;

Q_SIGNALS:
    void contextMenuAt(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    velmo::MultiChoiceList &m_list;
    int m_current = 0;
};

// "Wybór": every item's picked mark. The caller fills it (Wyczysc, DodajPozycje, PokazListe),
// shows it modally and walks the three lists when the result flag is 1.
class TOWyborZListyMulti : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborZListyMulti(QWidget *parent = nullptr);

    velmo::MultiChoiceList Dane;
    TMultiChoiceGrid *Ekran = nullptr;
    QPushButton *bZaznacz = nullptr;
    QPushButton *bOdznacz = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QMenu *PopupMenu1 = nullptr;
    int Wynik = 0;

    void Wyczysc()
    {
        Dane.Wyczysc();
        Ekran->sync();
    }
    void DodajPozycje(const QString &tekst, const QString &klucz, bool wybrana)
    {
        Dane.DodajPozycje(tekst, klucz, wybrana);
    }
    void PokazListe() { Ekran->sync(); }

protected:
    void showEvent(QShowEvent *event) override;
};
