// The panels that ask how to connect: the type of connection, the PPPoE login, the fixed addresses.
#include "artwork/Internet.h"
#include "strings/Flash.h"
#include "strings/Internet.h"
#include "update/internet/InternetPage.h"
#include "update/pages/TileChoice.h"

namespace {

// Starts at FIRST_PANEL_NODE to stay clear of the ids that the page itself uses. Ids need not be
// unique: the address panel has twelve boxes with NODE_OCTET and four with NODE_LAST_OCTET.
enum : NODE_ID {
  NODE_DHCP = FIRST_PANEL_NODE,
  NODE_PPPOE,
  NODE_FIXED_IP,
  NODE_DHCP_PICTURE,
  NODE_PPPOE_PICTURE,
  NODE_FIXED_IP_PICTURE,
  NODE_ACCOUNT_ROW,
  NODE_PASSWORD_ROW,
  NODE_ACCOUNT,
  NODE_PASSWORD,
  NODE_ADDRESS_LABEL,
  NODE_OCTET,
  NODE_LAST_OCTET,
  NODE_DOT,
  NODE_FORWARD,
  NODE_LEAVE,
};

// A login box is as wide as a whole row of octets: 4 * 70 + 3 * 16 = 328. A change to one of these
// widths has to be matched in the others.
constexpr INT32 LabelLeft = 212, LabelWidth = 264, FieldLeft = 484, FieldWidth = 328;
// The four address rows start at 329, 371, 413 and 455. One more step gives 497, where the line
// for the waiting text stands, so a fifth row would cover it.
constexpr INT32 AddressTop = 329, AddressPitch = 42, OctetWidth = 70, DotWidth = 16;
constexpr INT32 LoginTop = 377, LoginPitch = 50;

constexpr auto FieldLabel = Join(Theme::Body, Size(LabelWidth, Theme::FieldHeight));
constexpr auto LoginBox = Join(Theme::Field, Size(FieldWidth, Theme::FieldHeight));
constexpr auto OctetBox = Join(Theme::Field, Size(OctetWidth, Theme::FieldHeight), With(Attribute::CommitOnChange));

// One table for all the panels; each uses the entries whose nodes it has. The labels, boxes and
// dots of an address have no position here, because the same id stands in several places:
// AppendAddressRow gives each its own.
constexpr LayoutRun PanelLayout[] = {
    {NODE_PANEL_TITLE, At(112, 245), Size(800, 32), Theme::Title, Theme::Centred},
    {NODE_PANEL_TEXT, At(112, 279), Size(800, 24), Theme::Note, Theme::Centred},
    {NODE_PANEL_RULE, At(136, 313), Size(752, 1), Background(Theme::Greyed)},
    {NODE_DHCP, At(136, 349), Width(240), TileChoice::Tile},
    {NODE_PPPOE, At(392, 349), Width(240), TileChoice::Tile},
    {NODE_FIXED_IP, At(648, 349), Width(240), TileChoice::Tile},
    {NODE_DHCP_PICTURE, TileChoice::Picture, Image(PICTURE_DHCP)},
    {NODE_PPPOE_PICTURE, TileChoice::Picture, Image(PICTURE_PPPOE)},
    {NODE_FIXED_IP_PICTURE, TileChoice::Picture, Image(PICTURE_FIXED_IP)},
    {NODE_ACCOUNT_ROW, At(LabelLeft, LoginTop), FieldLabel},
    {NODE_ACCOUNT, At(FieldLeft, LoginTop), LoginBox},
    {NODE_PASSWORD_ROW, At(LabelLeft, LoginTop + LoginPitch), FieldLabel},
    {NODE_PASSWORD, At(FieldLeft, LoginTop + LoginPitch), LoginBox, With(Attribute::ReportPassword)},
    {NODE_ADDRESS_LABEL, FieldLabel},
    // An address is typed as it is written: the dot, or a full number, goes on to the next box.
    {NODE_OCTET, OctetBox, With(Attribute::BoxSeparator, u'.')},
    {NODE_LAST_OCTET, OctetBox},
    {NODE_DOT, Theme::Body, Theme::Centred, Size(DotWidth, Theme::FieldHeight)},
    {NODE_PANEL_WAIT, At(112, 497), Size(800, 24), Theme::Note, Theme::Centred, TextColor(Theme::Accent)},
    {NODE_FORWARD, At(374, 527), Theme::DialogOkButton},
    {NODE_LEAVE, At(520, 527), Theme::DialogButton},
};

// Each hands over what it shows, as it does for Enter.
void CommitFields() {
  // Text still being typed is only in the widget until Enter hands it to the item. Both OK
  // handlers therefore call this before they read any value; otherwise the box that was being
  // edited would give its earlier content. Nodes without a widget are passed over.
  gInternetPage->ForEach([](SetupTreeNode& Node) {
    if (Node.WidgetType == WIDGET_TYPE_EDIT_BOX && Node.Widget) Node.Widget->HandleKey(ORV_ACTION_SELECT);
  });
}

// ---- PPPoE

class LoginField final : public SetupItem {
 public:
  // The kind is the only difference between the two boxes: text for the account, password for the
  // other.
  explicit LoginField(VALUE_KIND Kind) : Kind(Kind) {}

  VALUE_KIND GetValueKind() const override { return Kind; }
  TypedValue GetValue() override { return TypedValue::FromText(Typed.Value.data()); }

  // Tells the edit box how many characters it may take, so that the text fits the array below. If
  // there is no memory for the limits, null is returned.
  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Limits = CQuestionData::Create();
    if (Limits) Limits->MaxLength = PPPOE_CONFIG::MaxLoginLength;
    return Limits;
  }

  void OnActivated(WidgetEvent& Event) override {
    // Cleared in full first, because the whole array is copied on later. Without this, typing
    // "abc" over a longer text would leave the end of the old text behind the terminator.
    Typed.Value = {};
    CopyText(Typed.Value, Event.Value.Text());
  }

  // One place more than the longest login, for the terminator.
  Secret<std::array<CHAR16, PPPOE_CONFIG::MaxLoginLength + 1>> Typed;

 private:
  const VALUE_KIND Kind;
};

// Gathers the two fields into the settings and starts the connection. The fields are looked up
// without a check, which relies on this button standing in the same rows as they do.
void OnPppoeOk() {
  CommitFields();
  // Wrapped in a Secret, as the login fields are, since it holds a copy of the password.
  Secret<CONNECTION_SETTINGS> Settings{{CONNECTION_METHOD::Pppoe}};
  PPPOE_CONFIG& Login = Settings.Value.Login;
  // Copies the entire array with its terminator, not just the text, so Login_Name and
  // Login_Password must be at least as long as Typed.
  std::ranges::copy(FindItemById<LoginField>(gInternetPage, NODE_ACCOUNT)->Typed.Value, Login.Login_Name);
  std::ranges::copy(FindItemById<LoginField>(gInternetPage, NODE_PASSWORD)->Typed.Value, Login.Login_Password);
  ConnectAndCheck(Settings.Value);
}

constexpr MenuItemTemplate PppoeRows[] = {
    {NODE_PANEL_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_PPPOE_TITLE)},
    {NODE_PANEL_TEXT, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_PPPOE_REQUEST)},
    {NODE_PANEL_RULE, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_ACCOUNT_ROW, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_PPPOE_ACCOUNT)},
    {NODE_ACCOUNT, NO_PARENT, WIDGET_TYPE_EDIT_BOX, ItemOf<LoginField, VALUE_KIND_STRING>()},
    {NODE_PASSWORD_ROW, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_PPPOE_PASSWORD)},
    {NODE_PASSWORD, NO_PARENT, WIDGET_TYPE_EDIT_BOX, ItemOf<LoginField, VALUE_KIND_PASSWORD>()},
    {NODE_PANEL_WAIT, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_FORWARD, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_OK, OnPppoeOk)},
    {NODE_LEAVE, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_BACK, ShowConnectionTypePanel)},
};

// ---- Fixed address

// Kept for the next attempt.
LINK_ADDRESSES gFixedAddresses;

constexpr UINT8 LAST_HOST_OCTET = 223;  // above it lie the multicast and the reserved addresses

// Ties a label to one of the addresses in gFixedAddresses. The address is a reference, so what is
// typed in the row lands in that global directly.
struct ADDRESS_ROW {
  EFI_STRING_ID Label;
  EFI_IPv4_ADDRESS& Address;
  UINT8 FirstOctetLimit;
};
// A subnet mask usually starts with 255, so its first octet may use the full range, while the
// other three rows stop at 223.
constexpr ADDRESS_ROW AddressRows[] = {
    {STR_IP_ADDRESS, gFixedAddresses.Station, LAST_HOST_OCTET},
    {STR_SUBNET_MASK, gFixedAddresses.SubnetMask, UINT8_MAX},
    {STR_DEFAULT_GATEWAY, gFixedAddresses.Gateway, LAST_HOST_OCTET},
    {STR_PRIMARY_DNS, gFixedAddresses.DnsServer, LAST_HOST_OCTET},
};
constexpr int OCTET_COUNT = sizeof(EFI_IPv4_ADDRESS);

// Edits one byte of an address in place. It keeps no copy, so a panel that is opened again shows
// what was entered before.
class OctetField final : public SetupItem {
 public:
  OctetField(UINT8& Octet, UINT8 Maximum) : Octet(Octet), Maximum(Maximum) {}

  VALUE_KIND GetValueKind() const override { return VALUE_KIND_UINT16; }
  TypedValue GetValue() override { return TypedValue::FromNumber(Octet); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Limits = CQuestionData::Create();
    if (Limits) {
      // The limit goes to the edit box: for the first octet of a station address 192 is within it
      // and 224 is not.
      Limits->Maximum = Maximum;
      Limits->Step = 1;
    }
    return Limits;
  }

  // An event without a number leaves the octet as it was.
  void OnActivated(WidgetEvent& Event) override { Octet = Event.Number.value_or(Octet); }

 private:
  UINT8& Octet;
  const UINT8 Maximum;
};

void OnFixedAddressOk() {
  // Must come before the next line, which copies gFixedAddresses: an octet still in its edit box
  // would otherwise be missing from the copy.
  CommitFields();
  ConnectAndCheck({.Method = CONNECTION_METHOD::FixedAddress, .Fixed = gFixedAddresses});
}

constexpr MenuItemTemplate FixedAddressRows[] = {
    {NODE_PANEL_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_FIXED_IP_TITLE)},
    {NODE_PANEL_TEXT, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_FIXED_IP_REQUEST)},
    {NODE_PANEL_RULE, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_PANEL_WAIT, NO_PARENT, WIDGET_TYPE_LABEL},
};

// Kept apart from the rows above so that the address rows can be appended between the two.
constexpr MenuItemTemplate FixedAddressButtons[] = {
    {NODE_FORWARD, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_OK, OnFixedAddressOk)},
    {NODE_LEAVE, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_BACK, ShowConnectionTypePanel)},
};

// Adds one label, four boxes and the three dots between them. Each node gets its look from
// PanelLayout by its id, and its position here.
void AppendAddressRow(const ADDRESS_ROW& Row, INT32 Y) {
  const auto PlaceAt = [Y](INT32 X, SetupTreeNode* Node) {
    // There is no node when the append failed; the rest of the row is still built.
    if (Node) Node->AddLayout(At(X, Y));
  };
  const auto AppendLabel = [](NODE_ID Id, EFI_STRING_ID Text) {
    const MenuItemTemplate Label[] = {{Id, NO_PARENT, WIDGET_TYPE_LABEL, Caption(Text)}};
    return AppendMenuItems(gInternetPage, Label, PanelLayout);
  };

  PlaceAt(LabelLeft, AppendLabel(NODE_ADDRESS_LABEL, Row.Label));
  for (int Index = 0; Index < OCTET_COUNT; ++Index) {
    // Each box starts 70 + 16 = 86 after the last: 484, 570, 656 and 742. The dots fill the gaps
    // before the later ones, at 554, 640 and 726.
    const INT32 X = FieldLeft + Index * (OctetWidth + DotWidth);
    if (Index > 0) PlaceAt(X - DotWidth, AppendLabel(NODE_DOT, STR_OCTET_DOT));
    // Only the first octet has the row's own limit; the others go up to 255. The field is then
    // handed over to the page, which owns it from there on.
    PoolPtr<SetupItem> Field{new OctetField(Row.Address.Addr[Index], Index == 0 ? Row.FirstOctetLimit : UINT8_MAX)};
    // The first three boxes have the dot as separator; the last has no box to go on to.
    const NODE_ID Box = Index + 1 < OCTET_COUNT ? NODE_OCTET : NODE_LAST_OCTET;
    PlaceAt(X, AppendMenuItem(gInternetPage, Box, WIDGET_TYPE_EDIT_BOX, std::move(Field), PanelLayout));
  }
}

void ShowFixedAddressPanel() {
  ShowPanel(FixedAddressRows, PanelLayout, NODE_OCTET);
  // The row number comes from the distance to the start of the table, so Row has to be a reference
  // into it and not a copy.
  for (const ADDRESS_ROW& Row : AddressRows) AppendAddressRow(Row, AddressTop + (&Row - AddressRows) * AddressPitch);
  AppendMenuItems(gInternetPage, FixedAddressButtons, PanelLayout);
  // The boxes exist only now, after ShowPanel has put up the frame, so the page is shown again to
  // put the focus on an octet.
  ShowSetupPage(gInternetPage, FindItemById(gInternetPage, NODE_OCTET));
}

// ---- The type of connection

TileChoice gConnectionChoice;

// DHCP needs no further data and connects at once; the other two first open a panel for theirs.
// With no tile chosen nothing happens.
void OnConnectionNext() {
  switch (gConnectionChoice.Chosen()) {
    case NODE_DHCP: return ConnectAndCheck({CONNECTION_METHOD::Dhcp});
    case NODE_PPPOE: return ShowPanel(PppoeRows, PanelLayout, NODE_ACCOUNT);
    case NODE_FIXED_IP: return ShowFixedAddressPanel();
  }
}

// One instance for each tile, since a command gets no argument to tell which was pressed. Pressing
// can count as Next as well, if Press says so.
template <NODE_ID Tile>
void OnConnectionButton() {
  if (gConnectionChoice.Press(FindNodeById(gInternetPage, Tile))) OnConnectionNext();
}

constexpr MenuItemTemplate ConnectionTypeRows[] = {
    {NODE_PANEL_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CONNECTION_TITLE)},
    {NODE_PANEL_TEXT, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CONNECTION_REQUEST)},
    {NODE_PANEL_RULE, NO_PARENT, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_DHCP, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_DHCP, OnConnectionButton<NODE_DHCP>)},
    {NODE_DHCP_PICTURE, NODE_DHCP, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_PPPOE, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PPPOE, OnConnectionButton<NODE_PPPOE>)},
    {NODE_PPPOE_PICTURE, NODE_PPPOE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_FIXED_IP, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_FIXED_IP, OnConnectionButton<NODE_FIXED_IP>)},
    {NODE_FIXED_IP_PICTURE, NODE_FIXED_IP, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_PANEL_WAIT, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_FORWARD, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_UPDATE_NEXT, OnConnectionNext)},
    {NODE_LEAVE, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_PANEL_CANCEL, CloseInternetPage)},
};

}  // namespace

// The start of the dialogue, and also where the Back buttons of the login and address panels lead.
void ShowConnectionTypePanel() { ShowPanel(ConnectionTypeRows, PanelLayout, NODE_DHCP); }
