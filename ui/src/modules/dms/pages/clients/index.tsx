import { NamedPage } from "../../../common/NamedPage";

export default function ClientsPage() {
  return <NamedPage title="Clients" />;
}
