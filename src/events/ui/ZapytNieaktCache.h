#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question of the event reader when the day cache holds only provisional files for some
// days: fetch now, use the stored data, or use them and stop asking today for this vehicle and
// period. The answer is 0 unless one of the other two buttons closed the window.
class TOZapytNieaktCache : public QDialog
{
    Q_OBJECT
public:
    explicit TOZapytNieaktCache(QWidget *parent = nullptr);

    void ustawTekst(const QString &text);
    int Odpowiedz = 0;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *BtnTak = nullptr;
    QPushButton *BtnNie = nullptr;
    QPushButton *BtnNieDzis = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// Installs the reader's windows: this question (velmo::ustawPytanieNieaktCache) and the file
// choice of the route metadata files (TOEV_Odczyt::ustawWyborPliku).
void zainstalujOknaOdczytuZdarzen();
