import { NamedPage } from "../../../common/NamedPage";

export default function AccountsPage() {
  return <NamedPage title="Chart of Accounts" />;
}
