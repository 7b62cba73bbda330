import { NamedPage } from "../../../common/NamedPage";

export default function TiersPage() {
  return <NamedPage title="Tiers" />;
}
