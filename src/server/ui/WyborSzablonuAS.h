#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The start-up chooser "Wybór szablonu logowania": the template names (sorted), the chosen name,
// the check box that skips the chooser until the template changes, and "OK". The caller reads
// Zaakceptowano, the name and the check box after the modal run.
class TOWyborSzablonuAS : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborSzablonuAS(QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    bool Zaakceptowano = false;

    void UstawNazwy(const QStringList &names);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ListBox1Click(QListWidgetItem *item);
    void ListBox1DblClick(QListWidgetItem *item);
    void Button1Click();
};
