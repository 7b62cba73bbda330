// Creating a record at most once, for every page that creates one (a third party, an account, a
// tag, a correspondent, a fiscal year): after a create whose answer was lost, the next create
// first looks among the stored records for that try as it was sent, whatever was changed since,
// and a "taken" refusal after it looks again. Found, the user is told, or asked where it is not
// sure, before anything else is sent.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { askChoice } from "../../kit/confirm";
import { withoutBidiControls } from "../../kit/bidiControls";
import { findEarlierTry, settleEarlierTry, type EarlierTry, type EarlierTryQuestions, type RecordMark } from "../../kit/earlierTry";
import { userAtom } from "../session";
import { useAtomValue } from "../state/jotai";
import type { WriteSubject } from "./pendingWrites";
import { useHeldUnsureWrite } from "./useHeldWrite";
import { mayBeStored, writeEndOf } from "./writeEnd";

/** What a page says about the records it creates. */
export interface CreatedRecords<Body, Rec> {
  /** Where the creates go (the company); an unsure create is looked for only there. */
  readonly scope: string | null;
  /** The records the page shows now: none of them is a later try's own. */
  readonly shown: readonly Rec[];
  /** Reads the stored records of the scope again, for the look-up. */
  lookUp(scope: string): Promise<readonly Rec[]>;
  /** Whether a stored record is what `sent` asked for. */
  sameAsSent(record: Rec, sent: Body): boolean;
  /** Whether two creates would store the same record: unchanged means nothing to ask. */
  sameBody(a: Body, b: Body): boolean;
  markOf(record: Rec): RecordMark;
  /** What the record holds, in a line the user recognises. */
  named(record: Rec): string;
  /** What kind of record it is, as leaving names an unsure create. */
  readonly subject: WriteSubject;
}

/** The parts of a page's created records that hold for every page of that kind of record. */
export type RecordRules<Body, Rec> = Pick<CreatedRecords<Body, Rec>, "sameAsSent" | "sameBody" | "markOf" | "named" | "subject">;

/** Two bodies built the same way are the same create when their JSON texts are. */
export const sameJson = <T>(a: T, b: T): boolean => JSON.stringify(a) === JSON.stringify(b);

export type CreateOutcome<Rec> =
  /** Stored now. */
  | { readonly kind: "created"; readonly record: Rec }
  /** The earlier try stored it: nothing was sent; `text` says so. */
  | { readonly kind: "kept"; readonly record: Rec; readonly text: string }
  /** The user closed a question: nothing was sent and what is typed stays. */
  | { readonly kind: "wait" };

interface UnsureCreate<Body> extends EarlierTry {
  readonly scope: string;
  readonly sent: Body;
}

const isTaken = (error: unknown) => {
  const end = writeEndOf(error);
  return end.kind === "refused" && end.status === 409;
};

export interface CreateOnce<Body, Rec> {
  /** A create may have been stored: the page's own "already exists" checks give way to the look-up. */
  readonly unsure: boolean;
  /** Creates `body` with `send`, after looking for an unsure earlier try; a failure is thrown as it came. */
  create(body: Body, send: (body: Body) => Promise<Rec>): Promise<CreateOutcome<Rec>>;
}

export function useCreateOnce<Body, Rec>(records: CreatedRecords<Body, Rec>): CreateOnce<Body, Rec> {
  const { t } = useTranslation("common");
  const user = useAtomValue(userAtom);
  const [lost, setLost] = useState<UnsureCreate<Body> | null>(null);
  const unsure = lost !== null && lost.scope === records.scope ? lost : null;
  useHeldUnsureWrite(unsure !== null, records.subject);

  const create = async (body: Body, send: (body: Body) => Promise<Rec>): Promise<CreateOutcome<Rec>> => {
    const { scope } = records;
    const named = (record: Rec) => withoutBidiControls(records.named(record));
    const kept = (record: Rec): CreateOutcome<Rec> => {
      setLost(null);
      return { kind: "kept", record, text: t("earlierTry.kept", { record: named(record) }) };
    };
    const isItTheTry = (record: Rec) =>
      askChoice({ title: t("earlierTry.isItTitle"), message: t("earlierTry.isItMessage", { record: named(record) }), confirmLabel: t("earlierTry.isItYes"), cancelLabel: t("earlierTry.isItNo") });
    const sendAsWell = (record: Rec) =>
      askChoice({ title: t("earlierTry.asWellTitle"), message: t("earlierTry.asWellMessage", { record: named(record) }), confirmLabel: t("earlierTry.asWellYes"), cancelLabel: t("earlierTry.asWellNo") });
    const settle = async (earlier: UnsureCreate<Body>, questions: EarlierTryQuestions<Rec>) =>
      settleEarlierTry(findEarlierTry(await records.lookUp(earlier.scope), (record) => records.sameAsSent(record, earlier.sent), records.markOf, earlier), questions);

    if (scope === null) throw new Error(t("write.failed"));
    const earlier = lost !== null && lost.scope === scope ? lost : null;
    const knownIds = new Set(records.shown.map((record) => String(records.markOf(record).id)));
    if (earlier !== null) {
      const settled = await settle(earlier, { isItTheTry, sendAsWell: records.sameBody(body, earlier.sent) ? null : sendAsWell });
      if (settled.kind === "wait") return settled;
      if (settled.kind === "keep") return kept(settled.record);
      if (settled.seen !== null) knownIds.add(String(records.markOf(settled.seen).id));
    }
    const attempt: UnsureCreate<Body> = { scope, sent: body, sinceMs: Date.now(), knownIds, userId: user ? String(user.id) : null };
    try {
      const record = await send(body);
      setLost(null);
      return { kind: "created", record };
    } catch (error) {
      if (mayBeStored(writeEndOf(error))) setLost(attempt);
      // The earlier try may have landed after the look-up: the server's "taken" may be it.
      else if (earlier !== null && isTaken(error)) {
        const settled = await settle(earlier, { isItTheTry, sendAsWell: null });
        if (settled.kind === "keep") return kept(settled.record);
      }
      throw error;
    }
  };

  return { unsure: unsure !== null, create };
}
