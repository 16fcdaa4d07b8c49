#pragma once

#include "fleet/Kalendarz.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QMenu;

namespace velmo::kalendarz {

enum class RodzajWidoku { Dzienny, Tygodniowy, Miesieczny, Roczny, LiniaCzasu };

// The painted area of the calendar: one of the five views over the storage's events of the shown
// resources. Events are opened by a double click; they are not edited in place, not moved between
// resources and have no recurrence of the calendar's own.
class TKalendarzObszar : public QWidget
{
    Q_OBJECT
public:
    explicit TKalendarzObszar(TKalendarzMagazyn &m, QWidget *parent = nullptr);

    RodzajWidoku Widok() const { return m_widok; }
    void UstawWidok(RodzajWidoku w);
    QDate Data() const { return m_data; }
    void UstawDate(const QDate &d);
    // The first and the day after the last day the view shows.
    QDate Poczatek() const;
    QDate Koniec() const;

    // The event under a point of the area, and the day and time under it.
    TZdarzenie *ZdarzeniePod(const QPoint &p) const;
    TDateTime CzasPod(const QPoint &p, std::int32_t *zasob = nullptr) const;

    std::function<void(TZdarzenie *)> OnOtworz;
    std::function<void(TDateTime start, std::int32_t zasob)> OnNowe;
    std::function<void(const QPoint &global, const QPoint &local)> OnMenu;

Q_SIGNALS:
    void dataZmieniona(const QDate &d);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    struct Trafienie
    {
        QRectF r;
        TZdarzenie *z;
    };
    void rysujDni(QPainter &p, int dni);
    void rysujMiesiac(QPainter &p);
    void rysujRok(QPainter &p);
    void rysujLinie(QPainter &p);
    void rysujZdarzenie(QPainter &p, const QRectF &r, TZdarzenie *z, bool zGodzina);
    QRectF obszarSiatki() const;

    TKalendarzMagazyn &m_m;
    RodzajWidoku m_widok = RodzajWidoku::Tygodniowy;
    QDate m_data = QDate::currentDate();
    std::vector<Trafienie> m_trafienia;
};

// The calendar: the date navigator beside the view, and the empty area's pop-up ("Nowe
// zdarzenie", "Dzisiaj", "Idź do daty...", "Idź do tego dnia").
class TKalendarz : public QWidget
{
    Q_OBJECT
public:
    explicit TKalendarz(TKalendarzMagazyn &m, QWidget *parent = nullptr);

    TKalendarzMagazyn &Magazyn() { return m_m; }
    TKalendarzObszar *Obszar = nullptr;
    QCalendarWidget *Nawigator = nullptr;
    QWidget *PanelPrzyciskow = nullptr; // the control box under the navigator
    QMenu *MenuObszaru = nullptr;

    // The texts of the views, as the view menu shows them.
    static QString NazwaWidoku(RodzajWidoku w);
    void UstawWidok(RodzajWidoku w);
    // Opens the editor for a stored event or for a new one at a time and resource.
    void OtworzZdarzenie(TZdarzenie *z);
    void NoweZdarzenie(TDateTime start, std::int32_t zasob);

Q_SIGNALS:
    void widokZmieniony();

private:
    void pokazMenu(const QPoint &global, const QPoint &local);
    TKalendarzMagazyn &m_m;
};

} // namespace velmo::kalendarz
