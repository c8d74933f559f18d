/*
 * Ties the visibility of each optional table column to whether its cells may be selected. QML
 * binds the visibility properties; their setters go through setFlag into one array indexed by
 * column, and both select overrides check that array before they pass a request to
 * QItemSelectionModel. The macro table pairs each flag name with its column and generates the
 * getters here and the signal switch in the source file. Properties, setters and signals are
 * written out by hand and have to agree with that table.
 */
#pragma once
// The names table's selection model (type QNameTableViewItemSelectionModel):
// cells of columns that are hidden are never selected, whatever asks.
// Columns 0 and 2 are always selectable. GUI thread only.

#include <QItemSelectionModel>
#include <QtQml/qqmlregistration.h>

#include <array>

// One flag per optional column: name, the column it makes selectable.
#define ARDO_NAME_TABLE_COLUMN_FLAGS(X)                                                                                \
    X(isResourceTypeVisible, 1)                                                                                        \
    X(isName4Visible, 3)                                                                                               \
    X(isName6Visible, 4)                                                                                               \
    X(isName8Visible, 5)                                                                                               \
    X(isName8UVisible, 6)                                                                                              \
    X(isInput4Visible, 7)                                                                                              \
    X(isInput6Visible, 8)                                                                                              \
    X(isInput8Visible, 9)                                                                                              \
    X(isInput8UVisible, 10)                                                                                            \
    X(isDescription1Visible, 11)                                                                                       \
    X(isDescription2Visible, 12)                                                                                       \
    X(isLocalScrollEnableVisible, 13)                                                                                  \
    X(isRemoteClientScrollEnableVisible, 14)                                                                           \
    X(isRemoteKeypanelScrollEnableVisible, 15)                                                                         \
    X(isTramselScrollEnableVisible, 16)                                                                                \
    X(isTrunked4Visible, 17)                                                                                           \
    X(isTrunked6Visible, 18)                                                                                           \
    X(isTrunked8Visible, 19)                                                                                           \
    X(isTrunked8UVisible, 20)

// Each property has the same four parts: a getter made from the table, a setter with a fixed
// column, a Changed signal, and one element of selectable_. The property reports the flag given to
// it and does not look at the view, so QML has to keep it in step with the column actually shown.
class QmlNameTableViewItemSelectionModel : public QItemSelectionModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(QNameTableViewItemSelectionModel)
    Q_PROPERTY(bool isResourceTypeVisible READ isResourceTypeVisible WRITE setIsResourceTypeVisible NOTIFY
                   isResourceTypeVisibleChanged)
    Q_PROPERTY(bool isName4Visible READ isName4Visible WRITE setIsName4Visible NOTIFY isName4VisibleChanged)
    Q_PROPERTY(bool isName6Visible READ isName6Visible WRITE setIsName6Visible NOTIFY isName6VisibleChanged)
    Q_PROPERTY(bool isName8Visible READ isName8Visible WRITE setIsName8Visible NOTIFY isName8VisibleChanged)
    Q_PROPERTY(bool isName8UVisible READ isName8UVisible WRITE setIsName8UVisible NOTIFY isName8UVisibleChanged)
    Q_PROPERTY(bool isInput4Visible READ isInput4Visible WRITE setIsInput4Visible NOTIFY isInput4VisibleChanged)
    Q_PROPERTY(bool isInput6Visible READ isInput6Visible WRITE setIsInput6Visible NOTIFY isInput6VisibleChanged)
    Q_PROPERTY(bool isInput8Visible READ isInput8Visible WRITE setIsInput8Visible NOTIFY isInput8VisibleChanged)
    Q_PROPERTY(bool isInput8UVisible READ isInput8UVisible WRITE setIsInput8UVisible NOTIFY isInput8UVisibleChanged)
    Q_PROPERTY(bool isDescription1Visible READ isDescription1Visible WRITE setIsDescription1Visible NOTIFY
                   isDescription1VisibleChanged)
    Q_PROPERTY(bool isDescription2Visible READ isDescription2Visible WRITE setIsDescription2Visible NOTIFY
                   isDescription2VisibleChanged)
    Q_PROPERTY(bool isLocalScrollEnableVisible READ isLocalScrollEnableVisible WRITE setIsLocalScrollEnableVisible
                   NOTIFY isLocalScrollEnableVisibleChanged)
    Q_PROPERTY(bool isRemoteClientScrollEnableVisible READ isRemoteClientScrollEnableVisible WRITE
                   setIsRemoteClientScrollEnableVisible NOTIFY isRemoteClientScrollEnableVisibleChanged)
    Q_PROPERTY(bool isRemoteKeypanelScrollEnableVisible READ isRemoteKeypanelScrollEnableVisible WRITE
                   setIsRemoteKeypanelScrollEnableVisible NOTIFY isRemoteKeypanelScrollEnableVisibleChanged)
    Q_PROPERTY(bool isTramselScrollEnableVisible READ isTramselScrollEnableVisible WRITE setIsTramselScrollEnableVisible
                   NOTIFY isTramselScrollEnableVisibleChanged)
    Q_PROPERTY(bool isTrunked4Visible READ isTrunked4Visible WRITE setIsTrunked4Visible NOTIFY isTrunked4VisibleChanged)
    Q_PROPERTY(bool isTrunked6Visible READ isTrunked6Visible WRITE setIsTrunked6Visible NOTIFY isTrunked6VisibleChanged)
    Q_PROPERTY(bool isTrunked8Visible READ isTrunked8Visible WRITE setIsTrunked8Visible NOTIFY isTrunked8VisibleChanged)
    Q_PROPERTY(
        bool isTrunked8UVisible READ isTrunked8UVisible WRITE setIsTrunked8UVisible NOTIFY isTrunked8UVisibleChanged)

public:
    // One more than the highest column in the table: 19 optional columns (1 and 3 to 20) plus the
    // fixed 0 and 2 make 21. It sizes selectable_ and bounds the checks and searches, so a column
    // added at 21 needs this raised to 22, along with its table row, property, setter and signal.
    static constexpr int columnCount = 21;

    // Takes no item model, unlike the base class constructors that want one, so that QML can
    // create the object and assign the model as a property.
    explicit QmlNameTableViewItemSelectionModel(QObject* parent = nullptr);

    // False for a column outside 0 to 20 as well as for one whose flag is off, so callers may pass
    // any number.
    bool isColumnSelectable(int column) const;
    // The nearest selectable column to the right, or the given column if there is none; it does
    // not wrap. With column 3 off and 4 on, 2 gives 4. Passing -1 finds the first selectable
    // column, which is 0.
    int nextSelectableColumn(int column) const;
    // The mirror image to the left: with column 1 off, 2 gives 0, and 0 gives 0 again.
    int previousSelectableColumn(int column) const;

    // All or nothing for one cell: in a column that is not selectable the command has no effect
    // beyond a debug message.
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    // Keeps the selectable part of a selection and drops the rest, so a drag across hidden columns
    // still selects the cells on both sides of them. The command flags are passed on unchanged.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

// Expands to one getter per row, such as isName4Visible returning selectable_[3]. These are the
// READ functions of the properties above, so a name changed in the table must be changed there
// too.
#define ARDO_FLAG_ACCESSORS(name, column)                                                                              \
    bool name() const { return selectable_[column]; }
    ARDO_NAME_TABLE_COLUMN_FLAGS(ARDO_FLAG_ACCESSORS)
#undef ARDO_FLAG_ACCESSORS

    void setIsResourceTypeVisible(bool value) { setFlag(1, value); }
    // The column here must be the one the table gives for the same name. With a different number
    // the setter would change another column's flag and emit that column's signal, while the
    // getter of this name went on reading its own.
    void setIsName4Visible(bool value) { setFlag(3, value); }
    void setIsName6Visible(bool value) { setFlag(4, value); }
    void setIsName8Visible(bool value) { setFlag(5, value); }
    void setIsName8UVisible(bool value) { setFlag(6, value); }
    void setIsInput4Visible(bool value) { setFlag(7, value); }
    void setIsInput6Visible(bool value) { setFlag(8, value); }
    void setIsInput8Visible(bool value) { setFlag(9, value); }
    void setIsInput8UVisible(bool value) { setFlag(10, value); }
    void setIsDescription1Visible(bool value) { setFlag(11, value); }
    void setIsDescription2Visible(bool value) { setFlag(12, value); }
    void setIsLocalScrollEnableVisible(bool value) { setFlag(13, value); }
    void setIsRemoteClientScrollEnableVisible(bool value) { setFlag(14, value); }
    void setIsRemoteKeypanelScrollEnableVisible(bool value) { setFlag(15, value); }
    void setIsTramselScrollEnableVisible(bool value) { setFlag(16, value); }
    void setIsTrunked4Visible(bool value) { setFlag(17, value); }
    void setIsTrunked6Visible(bool value) { setFlag(18, value); }
    void setIsTrunked8Visible(bool value) { setFlag(19, value); }
    void setIsTrunked8UVisible(bool value) { setFlag(20, value); }

signals:
    // The names must be the table's flag name followed by Changed, since the switch in setFlag
    // builds them that way; a row without its signal does not compile.
    void isResourceTypeVisibleChanged();
    void isName4VisibleChanged();
    void isName6VisibleChanged();
    void isName8VisibleChanged();
    void isName8UVisibleChanged();
    void isInput4VisibleChanged();
    void isInput6VisibleChanged();
    void isInput8VisibleChanged();
    void isInput8UVisibleChanged();
    void isDescription1VisibleChanged();
    void isDescription2VisibleChanged();
    void isLocalScrollEnableVisibleChanged();
    void isRemoteClientScrollEnableVisibleChanged();
    void isRemoteKeypanelScrollEnableVisibleChanged();
    void isTramselScrollEnableVisibleChanged();
    void isTrunked4VisibleChanged();
    void isTrunked6VisibleChanged();
    void isTrunked8VisibleChanged();
    void isTrunked8UVisibleChanged();

private:
    // The one place where flags change after construction. The column must lie within 0 to 20, as
    // the array is indexed without a check; the setters above meet this with their fixed numbers.
    // The flag is stored before the signal goes out, so a handler that reads the property sees the
    // new value.
    void setFlag(int column, bool value);

    // Per column: whether it may be selected. 0 and 2 always.
    std::array<bool, columnCount> selectable_{};
};
