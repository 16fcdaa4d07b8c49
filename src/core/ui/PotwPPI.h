#pragma once

#include <QDialog>

class QLineEdit;

// The PIN prompt "Podaj PIN": created for one use, shown modally, freed. Enter confirms, Escape
// closes without confirming; the caller reads Potwierdzono and the typed text afterwards.
class TOPotwPPI : public QDialog
{
    Q_OBJECT
public:
    explicit TOPotwPPI(QWidget *parent = nullptr);

    bool Potwierdzono = false;
    QLineEdit *Edit1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};
