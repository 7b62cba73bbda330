import { NamedPage } from "../../../common/NamedPage";

export default function SalesPage() {
  return <NamedPage title="Sales" />;
}
