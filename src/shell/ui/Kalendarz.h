#pragma once

#include "shell/Kalendarz.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The day image of the calendar: the weekday header and the six weeks, drawn at the calendar's
// fixed places; a press selects a cell, a double click confirms.
class TKalendarzDni : public QWidget
{
    Q_OBJECT
public:
    TKalendarzDni(velmo::CalendarGrid &grid, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {225, 143}; }

Q_SIGNALS:
    void podwojneKlikniecie();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    velmo::CalendarGrid &m_grid;
};

// The month calendar that the date control drops down: one month of six weeks from Monday, moved
// by year and month; a day, "Dziś" or (for a period) a period template closes it as OK.
class TOKalendarz : public QDialog
{
    Q_OBJECT
public:
    explicit TOKalendarz(QWidget *parent = nullptr);

    velmo::CalendarGrid Siatka;
    TKalendarzDni *ImDni = nullptr;
    QPushButton *bRokMinus = nullptr;
    QPushButton *bRokPlus = nullptr;
    QPushButton *bMiesiacMinus = nullptr;
    QPushButton *bMiesiacPlus = nullptr;
    QLabel *lData = nullptr;
    QPushButton *Button3 = nullptr; // "Dziś"
    QComboBox *cbSzablonT = nullptr;
    QPushButton *Button1 = nullptr; // "O&K"
    QPushButton *Button2 = nullptr; // "&Anuluj"

    bool Zatwierdzono = false;
    bool WybranoDzis = false;
    bool WybranoSzablon = false;
    QString DataKrotka, DataPelna, DataKrotkaBezKresek, DataPelnaBezKresek;

    void WyczyscDaty();
    // The period templates instead of "Dziś".
    void PokazSzablony(bool show);
    int WybranySzablon() const;
    void PokazTytul();
    void Button1Click(); // OK
    void UstawTekstyDaty();
    // Today as the calendar takes it on showing (tests set it).
    std::function<velmo::CalendarDay()> dzis;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void odswiez();
};
