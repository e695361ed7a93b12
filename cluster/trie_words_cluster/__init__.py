"""trie-words-cluster: trie-words on a Dask cluster, the shards of the files counted on the
workers and their lists added up there in a tree of merges (see cluster/README.md)."""
