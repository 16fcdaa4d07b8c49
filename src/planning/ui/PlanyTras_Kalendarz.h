#pragma once

#include "planning/PlanyTras_KalendarzLogika.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TOPlanyTras_Kalendarz;

// One week row of the calendar: seven days (Monday at the top) in two columns, the day and its
// plan, drawn from the logic's cell descriptions.
class TSiatkaTygodniaKal : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kKolumna0 = 35, kKolumna1 = 208, kWysokoscWiersza = 30;

    TSiatkaTygodniaKal(TOPlanyTras_Kalendarz &okno, int tydzien, QWidget *parent = nullptr);
    int Tydzien() const { return m_tydzien; }
    // grid row (0-based) under a point, -1 outside the rows
    int WierszPod(QPoint p) const;
    QRect ProstokatKomorki(int kolumna, int wiersz) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TOPlanyTras_Kalendarz &m_okno;
    int m_tydzien;
};

// "Kalendarz planów tras": route plans assigned to one vehicle's days, a month at a time. Created,
// shown modally and freed by the main window's command.
class TOPlanyTras_Kalendarz : public QDialog
{
    Q_OBJECT
public:
    // `folder`: the table folder (the global state's by default).
    explicit TOPlanyTras_Kalendarz(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOPlanyTras_Kalendarz() override;

    TPlanyTras_KalendarzLogika Logika;

    QLabel *Label8, *Label6, *Label1;
    QLineEdit *ePojazdNazwa, *eSynchroIlMies;
    QToolButton *XPSpeedButton1, *SpeedButton1, *SpeedButton2, *BitBtn5;
    QPushButton *Button1, *Button2, *Button9, *Button10, *Button3, *Button4;
    QWidget *Panel1;
    QCheckBox *cbSynchroALL;
    std::array<QLabel *, 6> lT{};
    std::array<TSiatkaTygodniaKal *, 6> dgT{};
    QMenu *PopupMenu1;
    QAction *Pokatras1, *Modyfikujttras1, *Kopiuj1, *Wytnij1, *Wklej1;

    // FormShow without the modal loop (the shots, the tests).
    void Przygotuj();
    // The controls from the logic after any of its operations.
    void Odswiez();
    void WybierzPojazd();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TSiatkaTygodniaKal;
    void ustawHaki();
    void poOperacji(void (TPlanyTras_KalendarzLogika::*operacja)());
    void zOpcji();
};

namespace velmo {
// "Edycja.PlanyTras" opens the calendar.
void registerRoutePlanCalendarWindow();
} // namespace velmo
