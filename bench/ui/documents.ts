// Documents the benchmarks put into the sandbox: fills a company up to a number of documents, or
// uploads one file.
import type { App } from "../../ui/e2e/support/app";

const companyDocuments = (app: App, company: string) => `${app.sandbox.url}/api/v1/companies/${company}/dms/documents`;

export async function uploadDocument(app: App, token: string, company: string, file: { title: string; docType: string; name: string; type: string; bytes: Uint8Array }): Promise<string> {
  const form = new FormData();
  form.append("title", file.title);
  form.append("doc_type", file.docType);
  form.append("file", new Blob([file.bytes], { type: file.type }), file.name);
  const answer = await fetch(companyDocuments(app, company), { method: "POST", headers: { Authorization: `Bearer ${token}` }, body: form });
  if (!answer.ok) throw new Error(`upload of ${file.name}: HTTP ${answer.status}`);
  return String(((await answer.json()) as { id: string | number }).id);
}

/** Adds small text documents until the company lists `count` live documents. */
export async function fillTo(app: App, token: string, company: string, count: number): Promise<void> {
  const listed = (await (await fetch(`${companyDocuments(app, company)}?range=all`, { headers: { Authorization: `Bearer ${token}` } })).json()) as unknown[];
  for (let n = listed.length; n < count; n++) {
    await uploadDocument(app, token, company, { title: `Pièce ${n + 1}.txt`, docType: "other", name: `piece-${n + 1}.txt`, type: "text/plain", bytes: new TextEncoder().encode(`pièce ${n + 1}`) });
  }
}
