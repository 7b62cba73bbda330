import { NamedPage } from "../../../common/NamedPage";

export default function TierBalancesPage() {
  return <NamedPage title="Tiers Balances" />;
}
