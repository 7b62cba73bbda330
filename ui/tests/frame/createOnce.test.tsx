import { act, renderHook } from "@testing-library/react";
import { answerConfirm, pendingConfirm, type ConfirmAnswer } from "../../src/kit/confirm";
import { ApiError, RequestFailure, sameJson, useCreateOnce, type CreateOutcome, type RecordRules } from "../../src/shell/api";
import { currentCompanyIdAtom, userAtom } from "../../src/shell/session/sessionAtoms";
import { appStore } from "../../src/shell/state/jotai";
import "../../src/shell/i18n";

interface Sent {
  ref: string;
  name: string;
}
interface Stored extends Sent {
  id: string;
  at?: string;
}

const rules: RecordRules<Sent, Stored> = {
  subject: "tier",
  sameAsSent: (record, sent) => record.ref === sent.ref && record.name === sent.name,
  sameBody: sameJson,
  markOf: (record) => ({ id: record.id, at: record.at }),
  named: (record) => `${record.ref} · ${record.name}`,
};

const FIRST: Sent = { ref: "004", name: "Sarl Atlas" };
const lost = () => Promise.reject(new RequestFailure("cutOff"));
const refused = (status: number) => () => Promise.reject(new ApiError("La référence 004 existe déjà", status));

/** A page showing `shown`, whose look-up reads `server`. */
function page(shown: Stored[], server: () => Stored[]) {
  return renderHook(() => useCreateOnce<Sent, Stored>({ ...rules, scope: "1", shown, lookUp: async () => server() }));
}

/** Runs `create`, answering each question it asks with the next of `answers`; returns what it ended with and the questions' titles. */
async function createAnswering(run: () => Promise<CreateOutcome<Stored>>, answers: ConfirmAnswer[]) {
  const asked: string[] = [];
  let ended: CreateOutcome<Stored> | Error | undefined;
  const running = run().then(
    (outcome) => (ended = outcome),
    (error: Error) => (ended = error),
  );
  for (const answer of answers) {
    await vi.waitFor(() => expect(pendingConfirm()).not.toBeNull());
    asked.push(pendingConfirm()?.title ?? "");
    answerConfirm(answer);
  }
  await act(() => running);
  expect(pendingConfirm()).toBeNull();
  return { ended, asked };
}

const stored = (id: string, sent: Sent, at?: string): Stored => ({ id, ...sent, at });
const sinceNow = () => new Date(Date.now() + 1000).toISOString();

beforeEach(() => {
  appStore.set(currentCompanyIdAtom, "1");
  appStore.set(userAtom, { id: "u1", email: "u1@vesk.dz", username: "u1", created_at: null });
});

describe("a create after one whose answer was lost", () => {
  it.each<[string, Sent, () => Stored[], ConfirmAnswer[], string[], CreateOutcome<Stored>["kind"] | "thrown", number]>([
    ["the same again, the server saying when it stored the try: kept without a question", FIRST, () => [stored("t9", FIRST, sinceNow())], [], [], "kept", 0],
    ["the same again, the server not saying when: asked, and yes keeps it", FIRST, () => [stored("t9", FIRST)], ["yes"], ["Is this the one you just created?"], "kept", 0],
    ["the same again, the user says it is another one: sent", FIRST, () => [stored("t9", FIRST)], ["no"], ["Is this the one you just created?"], "created", 1],
    ["the ref changed to 005 after the try was stored: asked, keep only the stored one", { ref: "005", name: "Sarl Atlas" }, () => [stored("t9", FIRST, sinceNow())], ["no"], ["The earlier try stored it"], "kept", 0],
    ["the ref changed to 005, the user wants both", { ref: "005", name: "Sarl Atlas" }, () => [stored("t9", FIRST, sinceNow())], ["yes"], ["The earlier try stored it"], "created", 1],
    ["a question closed: nothing sent", FIRST, () => [stored("t9", FIRST)], ["dismissed"], ["Is this the one you just created?"], "wait", 0],
    ["nothing stored: sent", FIRST, () => [], [], [], "created", 1],
    ["only a record the page knew before the try: sent", FIRST, () => [stored("t1", FIRST, sinceNow())], [], [], "created", 1],
  ])("%s", async (_case, second, server, answers, asked, kind, sentAgain) => {
    const known = stored("t1", FIRST);
    const { result } = page(server().some((record) => record.id === "t1") ? [known] : [], server);
    await act(() => expect(result.current.create(FIRST, lost)).rejects.toBeInstanceOf(RequestFailure));
    expect(result.current.unsure).toBe(true);

    const send = vi.fn(async (body: Sent) => stored("t10", body));
    const outcome = await createAnswering(() => result.current.create(second, send), answers);
    expect(outcome.asked).toEqual(asked);
    expect(outcome.ended).toMatchObject({ kind });
    expect(send).toHaveBeenCalledTimes(sentAgain);
    if (kind === "kept") expect(outcome.ended).toMatchObject({ text: "The earlier try stored it: 004 · Sarl Atlas. Nothing was sent again." });
    expect(result.current.unsure).toBe(kind === "wait");
  });

  it("a \"taken\" refusal after it looks again: the try landed after the first look-up", async () => {
    let server: Stored[] = [];
    const { result } = page([], () => server);
    await act(() => expect(result.current.create(FIRST, lost)).rejects.toBeInstanceOf(RequestFailure));
    const outcome = await createAnswering(
      () =>
        result.current.create(FIRST, () => {
          server = [stored("t9", FIRST, sinceNow())];
          return refused(409)();
        }),
      [],
    );
    expect(outcome.ended).toMatchObject({ kind: "kept", record: { id: "t9" } });
    expect(result.current.unsure).toBe(false);
  });

  it.each([
    ["a refusal of another kind", refused(400)],
    ["a second lost answer", lost],
  ])("%s is thrown as it came", async (_case, second) => {
    const { result } = page([], () => []);
    await act(() => expect(result.current.create(FIRST, lost)).rejects.toBeInstanceOf(RequestFailure));
    await act(() => expect(result.current.create(FIRST, second)).rejects.toBeInstanceOf(Error));
  });

  it("a look-up that fails sends nothing and keeps the try to look for", async () => {
    const { result } = page([], () => {
      throw new RequestFailure("timedOut");
    });
    await act(() => expect(result.current.create(FIRST, lost)).rejects.toBeInstanceOf(RequestFailure));
    const send = vi.fn(async (body: Sent) => stored("t10", body));
    await act(() => expect(result.current.create(FIRST, send)).rejects.toBeInstanceOf(RequestFailure));
    expect(send).not.toHaveBeenCalled();
    expect(result.current.unsure).toBe(true);
  });

  it("is looked for only in its own company", async () => {
    const lookUp = vi.fn(async () => [stored("t9", FIRST, sinceNow())]);
    const { result, rerender } = renderHook(({ scope }) => useCreateOnce<Sent, Stored>({ ...rules, scope, shown: [], lookUp }), { initialProps: { scope: "1" } });
    await act(() => expect(result.current.create(FIRST, lost)).rejects.toBeInstanceOf(RequestFailure));
    rerender({ scope: "2" });
    expect(result.current.unsure).toBe(false);
    await act(async () => expect(await result.current.create(FIRST, async (body) => stored("t10", body))).toMatchObject({ kind: "created" }));
    expect(lookUp).not.toHaveBeenCalled();
  });
});
