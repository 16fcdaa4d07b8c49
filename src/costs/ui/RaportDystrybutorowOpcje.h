#pragma once

#include "core/TColor.h"
#include "costs/RaportDystrybutorowOpcje.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Opcje" of the fuel dispenser report: the fuel price of every cost and of the generated
// invoices, the weekdays whose date cells are highlighted with their colours, and whether the
// server is asked for odometers, kept in "evrpdystopcje.bin". The report owns one instance and
// shows it modally. Every closing loads the file again, so whatever was not confirmed with "OK"
// is dropped; "OK" writes the file first and stays open, saying so, when that failed.
class TOEVRaportDystrybutorow_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOEVRaportDystrybutorow_Opcje(QWidget *parent = nullptr);

    // The options as the file held them at the last load (after "OK": as written).
    const TRekEVRpDystOpcje &Opcje() const { return m_opcje; }
    bool Potwierdzono() const { return m_potwierdzono; }

    void FormCreate();
    void FormClose();
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
    // A click on the colour sample of weekday d (0 Monday .. 6 Sunday).
    void ImClick(int d);

    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    QLineEdit *eKosztPal = nullptr;
    std::array<QCheckBox *, 7> cb{};  // cb1 .. cb7
    std::array<QLabel *, 7> im{};     // im1 .. im7
    QCheckBox *cbLKMSystem = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ustawKontrolki();
    void malujProbke(int d);

    TRekEVRpDystOpcje m_opcje;
    std::array<velmo::TColor, 7> m_kolory{}; // the colours the samples show
    bool m_potwierdzono = false;
};
