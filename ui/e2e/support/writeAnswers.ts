// The answers a write can meet in the browser tests, as the sandbox's one-shot rule gives them,
// and how the program tells each of them.
import { expect } from "vitest";

export type Answer = "refused" | "no answer" | "lost answer" | "wrong shape";

export const ANSWER_RULES: Record<Answer, Record<string, unknown>> = {
  refused: { status: 500 },
  "no answer": { effect: "hold" },
  "lost answer": { effect: "lose_answer" },
  "wrong shape": { status: 200, body: { data: "oops" } },
};

export const ANSWER_TOLD: Record<Answer, RegExp> = {
  refused: /Injected failure \(500\)/,
  "no answer": /The server did not answer in time\. It may have been saved all the same/,
  "lost answer": /The connection to the server failed before its answer\. It may have been saved all the same/,
  "wrong shape": /The server's answer could not be read; the change may have been saved/,
};

/** The sandbox's next request of `method` to `path` meets `answer`. */
export async function answerNext(sandboxUrl: string, method: string, path: string, answer: Answer): Promise<void> {
  const res = await fetch(`${sandboxUrl}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: { method, path, ...ANSWER_RULES[answer] } }) });
  expect(res.status).toBe(200);
}
