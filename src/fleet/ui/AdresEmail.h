#pragma once
// "Adres email": the driver's e-mail address the server keeps for the vehicle. `AdresEmail` reads
// it without showing the dialog (the unattended report runner adds it to a report's recipients);
// "OK" saves a changed address with the vehicle-editing right.

#include <QDialog>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;

class TOEdycjaPojazdu_eMail : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaPojazdu_eMail(QWidget *parent = nullptr);

    std::int32_t SN = 0;
    QLineEdit *eEmail = nullptr;
    QPushButton *bOK = nullptr;

    // The vehicle-editing right (PojazdyEd by default).
    std::function<bool()> prawoEdycji;
    // The server's read and save (the server access by default).
    std::function<QString(std::int32_t sn)> pobierz;
    std::function<int(std::int32_t sn, const QString &adres)> zapisz;

    // The vehicle's address; empty when none or on any failure.
    QString AdresEmail();
    // Reads the address into the edit; the edit enabled only with the right.
    void UstawSN(std::int32_t sn);
    void OKClick();
};
