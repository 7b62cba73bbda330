export * from "./sessionAtoms";
export { bootstrapSessionAtom } from "./bootstrapSession";
export { accessFromCompanies, mergeAuthPayload, needsAuthBootstrap, sessionUpdate } from "./sessionRules";
export type { StoredSession, SessionUpdate } from "./sessionRules";
export { discardDrafts, useKeptDraft } from "./drafts";
export type { KeptDraft } from "./drafts";
