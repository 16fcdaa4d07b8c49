#pragma once
// "Notatka pojazdu": the free-text note of one vehicle, kept in the program's notes table and
// sent to or read from the fleet server on request. Opened for one showing by the tracking
// windows with the vehicle's SN.

#include <QDialog>

#include <cstdint>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class TOBXML_NotkiPoj;

class TONotkaPojED : public QDialog
{
    Q_OBJECT
public:
    explicit TONotkaPojED(QWidget *parent = nullptr);

    static constexpr int kMaksZnakow = 1023;

    QPlainTextEdit *Memo = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bZapiszNaSerwer = nullptr;
    QPushButton *bOdczytZSerwera = nullptr;

    // The vehicle, set before showing: its note is shown (Pokaz).
    void UstawSN(std::int32_t sn);
    std::int32_t SN() const { return m_sn; }
    // The note as the notes table holds it now, or an empty memo.
    void Pokaz();

    void ZapiszClick();
    void ZapiszNaSerwerClick();
    void OdczytZSerwera();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The memo's text into the table current now (a background import may have put a new one in
    // place since the showing); false when there is no table.
    bool zapisz();
    std::int32_t m_sn = 0;
};
