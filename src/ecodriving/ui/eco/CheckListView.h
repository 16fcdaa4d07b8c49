#pragma once

#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

// A list of lines with a check box each, over "OK" and "Anuluj": the caller sets the caption,
// adds the lines with their states, shows it modally and reads the states back when `Wynik` is 1
// ("OK"). 300 x 524, centred on the screen; the two buttons stay centred under the list with a
// 20-pixel gap between them whatever the width.
class TOCheckListView : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSzerokosc = 300, kWysokosc = 524, kWysokoscPaneluDolnego = 41;

    explicit TOCheckListView(QWidget *parent = nullptr);

    QWidget *Panel1 = nullptr; // the upper panel with the list
    QListWidget *Ekran = nullptr;
    QWidget *Panel2 = nullptr;      // the lower panel with the buttons
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"
    std::uint8_t Wynik = 0;         // 0 when shown, 1 after "OK"

    void Dodaj(const QString &tekst, bool zaznaczona);
    int Liczba() const;
    bool Zaznaczona(int i) const;

    // The buttons' places in the lower panel: "OK" ends 10 pixels left of the middle, "Anuluj"
    // starts 10 pixels right of it.
    void Panel2Resize();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
