#pragma once

#include "planning/NW_ZleceniaZalaczniki.h"

#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

// "Lista załączników": the files the driver sent from the cab with an order. A double click
// opens one in its default program; "Zapisz" saves the selected one. Modal, centred on the
// desktop, made by the orders preview for one order and freed after it.
class TONW_ZleceniaZalaczniki : public QDialog
{
    Q_OBJECT
public:
    explicit TONW_ZleceniaZalaczniki(
            QWidget *parent = nullptr,
            NW_ZleceniaZalaczniki::TZalacznikiZlecenia::TPobieranie pobieranie = {});
    ~TONW_ZleceniaZalaczniki() override;

    // The serial number of the vehicle's device (set before showing).
    void UstawSN(std::int32_t sn) { m_logika.VehicleSn = sn; }
    std::int32_t VehicleSn() const { return m_logika.VehicleSn; }
    // The list shows the lines of the text (cleared first).
    void UstawListe(const QString &tekst);

    void FileListBoxDblClick();
    void bZapiszClick();

    NW_ZleceniaZalaczniki::TZalacznikiZlecenia &Logika() { return m_logika; }

    QListWidget *FileListBox = nullptr;
    QPushButton *bZapisz = nullptr, *bZamknij = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    NW_ZleceniaZalaczniki::TZalacznikiZlecenia m_logika;
};
