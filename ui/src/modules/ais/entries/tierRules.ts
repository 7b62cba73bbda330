// Which accounts take a third party, and which third parties an account offers: the company's
// chart and tier types when loaded, the built-in prefixes and samples otherwise.
import type { Account, Tier, TierType } from "../stores";
import { isTierAccount, sampleTiersForAccount } from "../shared/constants";
import { COLOURS } from "../../../kit/tokens";

export interface TierOption {
  id: string;
  name: string;
  ref: string;
  typeName: string;
  typeColor: string;
  typeCode: string;
}

const GREY = COLOURS.muted;

function chartTypes(accounts: readonly Account[], account: string): string[] {
  return accounts.find((candidate) => candidate.num === account)?.tier_types ?? [];
}

function defaultAccountBegins(type: TierType, account: string): boolean {
  return !!type.default_account && account.startsWith(type.default_account);
}

export function accountNeedsTier(tierTypes: readonly TierType[], accounts: readonly Account[], account: string): boolean {
  if (!account) return false;
  if (chartTypes(accounts, account).length > 0) return true;
  if (tierTypes.length > 0) return tierTypes.some((type) => defaultAccountBegins(type, account));
  return isTierAccount(account);
}

export function tierOptionsForAccount(
  tierTypes: readonly TierType[],
  tiers: readonly Tier[],
  accounts: readonly Account[],
  account: string,
): TierOption[] {
  if (!account) return [];
  const types = new Map(tierTypes.map((type) => [type.id, type]));
  const option = (tier: Tier): TierOption => {
    const type = types.get(tier.tier_type_id);
    return {
      id: tier.id,
      name: tier.name,
      ref: tier.ref_code,
      typeName: type?.name ?? "",
      typeColor: type?.color || GREY,
      typeCode: type?.code ?? "",
    };
  };
  const listed = chartTypes(accounts, account);
  const active = tiers.filter((tier) => tier.is_active);
  if (listed.length > 0 && tiers.length > 0) {
    return active.filter((tier) => listed.includes(tier.tier_type_id)).map(option);
  }
  if (tierTypes.length > 0 && tiers.length > 0) {
    return active
      .filter((tier) => {
        const type = types.get(tier.tier_type_id);
        return !!type && defaultAccountBegins(type, account);
      })
      .map(option);
  }
  return sampleTiersForAccount(account).map((tier) => ({
    id: tier.id,
    name: tier.name,
    ref: tier.ref,
    typeName: "",
    typeColor: GREY,
    typeCode: "",
  }));
}
