// How a stored tag or correspondent is recognised as a create's own when that create's answer was
// lost: what it was sent with, and the line that names it to the user. The server says neither
// who made them nor when, so a match is asked about.
import { sameJson, type RecordRules } from "../../../shell/api";
import type { DmsClient, DmsTag } from "../state/types";

/** A correspondent as typed: an empty reference is given the next free one when sent. */
export interface TypedClient {
  readonly name: string;
  readonly ref: string;
  readonly city: string;
}

export const tagRecords: RecordRules<{ readonly name: string }, DmsTag> = {
  subject: "tag",
  sameAsSent: (tag, sent) => tag.name === sent.name,
  sameBody: sameJson,
  markOf: (tag) => ({ id: tag.id }),
  named: (tag) => tag.name,
};

export const clientRecords: RecordRules<TypedClient, DmsClient> = {
  subject: "correspondent",
  sameAsSent: (client, sent) => client.name.trim() === sent.name && (sent.ref === "" || client.ref === sent.ref),
  sameBody: sameJson,
  markOf: (client) => ({ id: client.id }),
  named: (client) => (client.ref ? `${client.name.trim()} (${client.ref})` : client.name.trim()),
};
