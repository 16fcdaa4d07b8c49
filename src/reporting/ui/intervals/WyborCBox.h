#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

// A check list to choose from: the caller fills the items and their checked states, sets the
// caption, shows it modally and reads the states back after "OK" (result flag 1).
class TOWyborCBox : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborCBox(QWidget *parent = nullptr);

    QListWidget *cb = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    std::uint8_t Wynik = 0;

    void Wyczysc();
    void Dodaj(const QString &text, bool checked);
    int Liczba() const;
    QString Tekst(int i) const;
    bool Zaznaczona(int i) const;

protected:
    void showEvent(QShowEvent *event) override;
};
