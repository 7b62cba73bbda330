// What a correspondent menu offers: the company's own correspondents, never sample ones, and when
// it has none to offer, why.
import { failureFor, isLoadedFor, type LoadState } from "../../../kit/loadable";

/** Why a correspondent menu offers none of the company's: still loading, failed, or the company has none. */
export type NoCorrespondents = "loading" | "failed" | "none";

export function noCorrespondentsReason(load: LoadState, companyId: string | null | undefined, count: number): NoCorrespondents | null {
  if (count > 0) return null;
  if (failureFor(load, companyId) !== null) return "failed";
  return isLoadedFor(load, companyId) ? "none" : "loading";
}
